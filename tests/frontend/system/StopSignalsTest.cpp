// The stop signals' catcher: in-process, what it notes and wakes and what it gives back; and in
// a headless run, that a stop signal ends it as a finished one ends, every file complete, with
// a status of 128 + the signal's number so that a script can tell the two apart.
#include "frontend/system/StopSignals.h"
#include "support/PngReader.h"
#include "support/RunBinary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <pthread.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace ttt3d::frontend {
namespace {

namespace fs = std::filesystem;
using test::freshFolder;
using test::readFile;

std::atomic<int> wakes{0};

void countWake() {
    ++wakes;
}

bool readableWithin(int fd, int timeoutMs) {
    pollfd wait{fd, POLLIN, 0};
    return poll(&wait, 1, timeoutMs) == 1;
}

bool wokenWithin(int count, int timeoutMs) {
    for (int waited = 0; waited < timeoutMs && wakes < count; waited += 10) {
        usleep(10'000);
    }
    return wakes >= count;
}

bool blockedHere(int signal) {
    sigset_t mask;
    pthread_sigmask(SIG_SETMASK, nullptr, &mask);
    return sigismember(&mask, signal) == 1;
}

void drain(int fd) {
    char bytes[16];
    while (read(fd, bytes, sizeof bytes) > 0) {
    }
}

TEST(StopSignals, HeldUntilWakeableThenTheFirstIsNotedAndEachWakesThePipeAndTheWakeFunction) {
    wakes = 0;
    {
        StopSignals signals(&countWake);
        EXPECT_EQ(StopSignals::received(), 0);
        ASSERT_GE(signals.wakeFd(), 0);
        kill(getpid(), SIGHUP);
        EXPECT_FALSE(readableWithin(signals.wakeFd(), 100)) << "no catcher before wakeable";
        EXPECT_EQ(StopSignals::received(), 0);
        signals.setWakeable(true);
        ASSERT_TRUE(readableWithin(signals.wakeFd(), 5000));
        EXPECT_EQ(StopSignals::received(), SIGHUP) << "the one held";
        EXPECT_TRUE(wokenWithin(1, 5000));
        drain(signals.wakeFd());
        kill(getpid(), SIGTERM);
        EXPECT_TRUE(wokenWithin(2, 5000));
        EXPECT_EQ(StopSignals::received(), SIGHUP) << "the first one counts";
        signals.setWakeable(false);
        ASSERT_TRUE(readableWithin(signals.wakeFd(), 5000));
        drain(signals.wakeFd());
        kill(getpid(), SIGINT);
        EXPECT_TRUE(readableWithin(signals.wakeFd(), 5000)) << "the pipe wakes without the call";
    }
    EXPECT_EQ(wakes, 2) << "not wakeable any more";
    EXPECT_FALSE(blockedHere(SIGINT));
    {
        StopSignals next;
        EXPECT_EQ(StopSignals::received(), 0) << "each catcher starts with none";
        kill(getpid(), SIGTERM);
    }
    EXPECT_FALSE(blockedHere(SIGTERM)) << "one that no catcher took is dropped at the end";
}

TEST(StopSignals, WithNoDescriptorLeftItSaysSoInOneLineAndLeavesTheSignalsAlone) {
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    constexpr rlim_t fewDescriptors = 256;
    rlimit few = saved;
    few.rlim_cur = std::min<rlim_t>(saved.rlim_cur, fewDescriptors);
    testing::internal::CaptureStderr();
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &few), 0);
    std::vector<int> taken;
    for (int fd = dup(STDIN_FILENO); fd >= 0; fd = dup(STDIN_FILENO)) {
        taken.push_back(fd);
    }
    int wakeFd = 0;
    bool blocked = true;
    {
        const StopSignals signals;
        wakeFd = signals.wakeFd();
        blocked = blockedHere(SIGTERM);
    }
    for (const int fd : taken) {
        close(fd);
    }
    setrlimit(RLIMIT_NOFILE, &saved);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(wakeFd, -1);
    EXPECT_FALSE(blocked);
    EXPECT_EQ(said, "ttt3d: cannot catch the stop signals (" + std::string(std::strerror(EMFILE)) +
                        "); they end the run at once\n");
}

TEST(StopSignals, AProgramStartedInPlaceGetsTheSignalsAsTheyWere) {
    ASSERT_FALSE(blockedHere(SIGTERM));
    StopSignals signals;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        EXPECT_TRUE(blockedHere(signal)) << strsignal(signal);
    }
    signals.beforeExec();
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        EXPECT_FALSE(blockedHere(signal)) << strsignal(signal);
    }
    signals.afterFailedExec();
    EXPECT_TRUE(blockedHere(SIGTERM));
}

// Waits until the file's text ends with `tail`: what a reader of the live transcript sees.
bool waitForEnding(const fs::path& path, const std::string& tail) {
    for (int i = 0; i < 1000; ++i) {
        if (readFile(path).ends_with(tail)) {
            return true;
        }
        usleep(10'000);
    }
    return false;
}

// Every signal whose default action ends the process without a fault ends the run so.
constexpr int everyStopSignal[] = {SIGINT,  SIGTERM,   SIGHUP,  SIGUSR1, SIGUSR2, SIGALRM,
                                   SIGXCPU, SIGVTALRM, SIGPROF, SIGPWR,  SIGIO,   SIGSTKFLT};

TEST(StopSignals, AtAnInputWaitOfAHeadlessRunTheFilesAreCompleteAndTheStatusNamesTheSignal) {
    for (const int signal : everyStopSignal) {
        SCOPED_TRACE(strsignal(signal));
        const auto dir = freshFolder("signal");
        int keys[2];
        ASSERT_EQ(pipe(keys), 0);
        const int out = open((dir / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const pid_t pid = test::startTtt3d(dir,
                                           {"--headless", "--transcript", "game.txt", "--audio-out",
                                            "game.wav", "--dump-dir", "dumps"},
                                           keys[0], out);
        close(keys[0]);
        close(out);
        ASSERT_EQ(write(keys[1], "Bob\n", 4), 4);
        // The question is in the transcript while the program waits for its answer.
        const bool asked = waitForEnding(dir / "game.txt", "Do you need instructions Bob\n?");
        EXPECT_TRUE(asked) << readFile(dir / "game.txt");
        kill(pid, signal);
        EXPECT_EQ(test::waitForExit(pid, 5000), 128 + signal) << strsignal(signal);
        close(keys[1]);

        EXPECT_TRUE(readFile(dir / "game.txt").ends_with("Do you need instructions Bob\n?\n"));
        const std::string wav = readFile(dir / "game.wav");
        ASSERT_GE(wav.size(), 44u);
        std::uint32_t dataBytes = 0;
        std::memcpy(&dataBytes, wav.data() + 40, 4);
        EXPECT_EQ(dataBytes, wav.size() - 44) << "the header counts every sample written";
        EXPECT_GT(dataBytes, 0u);
        // The last dump, taken as the run ended, is whole, and no other follows it.
        machine::RgbImage image;
        EXPECT_TRUE(test::readPng((dir / "dumps" / "0008.png").string(), image));
        EXPECT_NE(readFile(dir / "dumps" / "0008.txt").find("Do you need instructions"),
                  std::string::npos);
        EXPECT_FALSE(fs::exists(dir / "dumps" / "0009.txt"));
    }
}

// The exit status of the process once it has exited by itself within the time; -1 when a
// signal killed it or it is still running (it is then killed).
int exitStatusWithin(pid_t pid, int timeoutMs) {
    for (int waited = 0; waited <= timeoutMs; waited += 10) {
        int raw = 0;
        if (waitpid(pid, &raw, WNOHANG) == pid) {
            return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        }
        usleep(10'000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

// Whether the process catches the signal, by its status in /proc, waiting up to timeoutMs: a
// signal sent before it does would kill a process still starting, however slowly it starts.
bool catchesWithin(pid_t pid, int signal, int timeoutMs) {
    const fs::path status = fs::path("/proc") / std::to_string(pid) / "status";
    for (int waited = 0; waited <= timeoutMs; waited += 10) {
        const std::string text = readFile(status);
        const auto at = text.find("SigCgt:\t");
        if (at != std::string::npos &&
            (std::stoull(text.substr(at + 8, 16), nullptr, 16) >> (signal - 1) & 1) != 0) {
            return true;
        }
        usleep(10'000);
    }
    return false;
}

// A pipe whose reader reads no more holds the run's write to it: a stop signal still ends the
// run, and the other files are complete.
TEST(StopSignals, ARunThatAFullPipeHoldsEndsAtAStop) {
    const auto dir = freshFolder("full-pipe");
    ASSERT_EQ(mkfifo((dir / "audio").c_str(), 0600), 0);
    const int reader = open((dir / "audio").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const int none = open("/dev/null", O_RDWR);
    const pid_t pid = test::startTtt3d(dir,
                                       {"--headless", "--keys", test::threeGamesKeys, "--audio-out",
                                        "audio", "--transcript", "game.txt"},
                                       none, none);
    close(none);
    // The pipe fills with the title's tune; then the run waits in its write.
    int held = 0;
    for (int waited = 0; waited < 5000 && held < 65536; waited += 10) {
        ioctl(reader, FIONREAD, &held);
        usleep(10'000);
    }
    EXPECT_GE(held, 65536);
    kill(pid, SIGTERM);
    EXPECT_EQ(test::waitForExit(pid, 5000), 128 + SIGTERM);
    close(reader);
    const std::string transcript = readFile(dir / "game.txt");
    EXPECT_TRUE(transcript.ends_with("\n")) << transcript;
    EXPECT_EQ(readFile(dir / "stderr.txt"), "");
}

// The open of a pipe waits for its other end (a keys pipe for its writer, an output pipe for
// its reader), a wait that a stop signal ends as every other: the process exits with 128 + its
// number, a file opened before (the keys, then the transcript, the recording, the recorded keys)
// left empty, one after it never made.
TEST(StopSignals, WhileAPipeWaitsForItsOtherEndTheProcessExitsAtOnce) {
    const struct {
        std::vector<std::string> arguments; // "out" is the pipe
        int signal;
        bool fileOpenedFirst;
    } cases[] = {
        {{"--keys", "out", "--transcript", "file"}, SIGTERM, false},
        {{"--keys", "keys", "--transcript", "file", "--audio-out", "out"}, SIGTERM, true},
        {{"--keys", "keys", "--transcript", "out", "--record", "file"}, SIGINT, false},
        {{"--keys", "keys", "--transcript", "file", "--record", "out"}, SIGHUP, true},
    };
    for (const auto& c : cases) {
        const auto dir = freshFolder("signal-open");
        test::writeFile(dir / "keys", "Bob\n");
        ASSERT_EQ(mkfifo((dir / "out").c_str(), 0600), 0);
        std::vector<std::string> arguments{"--headless"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const int none = open("/dev/null", O_RDWR);
        const pid_t pid = test::startTtt3d(dir, arguments, none, none);
        close(none);
        std::string name;
        for (const std::string& argument : c.arguments) {
            name += argument + " ";
        }
        ASSERT_TRUE(catchesWithin(pid, c.signal, 20000)) << name;
        for (int waited = 0; c.fileOpenedFirst && !fs::exists(dir / "file") && waited < 20000;
             waited += 10) {
            usleep(10'000);
        }
        // Time to reach the pipe's open; a signal before it ends the run the same way.
        usleep(100'000);
        kill(pid, c.signal);
        EXPECT_EQ(exitStatusWithin(pid, 5000), 128 + c.signal) << name;
        EXPECT_EQ(readFile(dir / "stderr.txt"), "") << name;
        EXPECT_EQ(fs::exists(dir / "file"), c.fileOpenedFirst) << name;
        if (c.fileOpenedFirst) {
            EXPECT_EQ(fs::file_size(dir / "file"), 0u) << name;
        }
    }
}

TEST(StopSignals, AProgramThatTakesOverAHeadlessRunGetsThemUnblocked) {
    const auto dir = freshFolder("signal-menu");
    // Not a shell script: the shell clears the blocked signals itself.
    test::writeFile(dir / "MENU.PGM",
                    "#!/usr/bin/awk -f\nBEGIN { while ((getline line < \"/proc/self/status\") > 0)"
                    " if (sub(/^SigBlk:\t/, \"\", line)) print line > \"blocked\" }\n");
    fs::permissions(dir / "MENU.PGM", fs::perms::owner_all);
    const auto result = test::runTtt3d(dir, "--headless --keys '" + test::threeGamesKeys + "'");
    ASSERT_EQ(result.status, 0) << result.err;
    const unsigned long long blocked = std::stoull(readFile(dir / "blocked"), nullptr, 16);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        EXPECT_EQ(blocked >> (signal - 1) & 1, 0u) << strsignal(signal);
    }
}

} // namespace
} // namespace ttt3d::frontend
