// The stop signals' catcher: in-process, what it notes and wakes and what it gives back; and in
// a headless run, that a stop signal ends it as a finished one ends, every file complete, with
// a status of 128 + the signal's number so that a script can tell the two apart.
#include "frontend/StopSignals.h"
#include "support/PngReader.h"
#include "support/RunBinary.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>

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

TEST(StopSignals, TheFirstSignalIsNotedAndEachWakesThePipeAndTheWakeFunctionWhenWakeable) {
    wakes = 0;
    {
        StopSignals signals(&countWake);
        EXPECT_EQ(StopSignals::received(), 0);
        ASSERT_GE(signals.wakeFd(), 0);
        kill(getpid(), SIGHUP);
        ASSERT_TRUE(readableWithin(signals.wakeFd(), 5000));
        EXPECT_EQ(StopSignals::received(), SIGHUP);
        EXPECT_EQ(wakes, 0) << "not wakeable yet";
        signals.setWakeable(true);
        kill(getpid(), SIGTERM);
        EXPECT_TRUE(wokenWithin(1, 5000));
        EXPECT_EQ(StopSignals::received(), SIGHUP) << "the first one counts";
        signals.setWakeable(false);
        kill(getpid(), SIGINT);
        usleep(100'000);
    }
    EXPECT_EQ(wakes, 1) << "not wakeable any more";
    EXPECT_FALSE(blockedHere(SIGINT));
    StopSignals next;
    EXPECT_EQ(StopSignals::received(), 0) << "each catcher starts with none";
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

TEST(StopSignals, AtAnInputWaitOfAHeadlessRunTheFilesAreCompleteAndTheStatusNamesTheSignal) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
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

TEST(StopSignals, WhileAKeysPipeWaitsForItsWriterTheProcessEndsAtOnce) {
    const auto dir = freshFolder("signal-open");
    ASSERT_EQ(mkfifo((dir / "keys").c_str(), 0600), 0);
    const int none = open("/dev/null", O_RDWR);
    const pid_t pid = test::startTtt3d(
        dir, {"--headless", "--keys", "keys", "--transcript", "game.txt"}, none, none);
    close(none);
    usleep(200'000);
    kill(pid, SIGTERM);
    EXPECT_EQ(test::waitForExit(pid, 5000), 128 + SIGTERM);
    EXPECT_FALSE(fs::exists(dir / "game.txt")) << "nothing was opened for writing yet";
}

// The open of an output pipe waits for its reader, a wait that a stop signal ends as every
// other: with 128 + its number, a file opened before it (the transcript first, the recorded
// keys last) left empty, one after it never made.
TEST(StopSignals, WhileAnOutputPipeWaitsForItsReaderTheProcessEndsAtOnce) {
    const struct {
        const char* pipeOption;
        const char* fileOption;
        int signal;
        bool fileOpenedFirst;
    } cases[] = {
        {"--audio-out", "--transcript", SIGTERM, true},
        {"--transcript", "--record", SIGINT, false},
        {"--record", "--transcript", SIGHUP, true},
    };
    for (const auto& c : cases) {
        const auto dir = freshFolder("signal-output");
        test::writeFile(dir / "keys", "Bob\n");
        ASSERT_EQ(mkfifo((dir / "out").c_str(), 0600), 0);
        const int none = open("/dev/null", O_RDWR);
        const pid_t pid = test::startTtt3d(
            dir, {"--headless", "--keys", "keys", c.fileOption, "file", c.pipeOption, "out"}, none,
            none);
        close(none);
        usleep(200'000);
        kill(pid, c.signal);
        EXPECT_EQ(test::waitForExit(pid, 5000), 128 + c.signal) << c.pipeOption;
        EXPECT_EQ(readFile(dir / "stderr.txt"), "") << c.pipeOption;
        EXPECT_EQ(fs::exists(dir / "file"), c.fileOpenedFirst) << c.pipeOption;
        if (c.fileOpenedFirst) {
            EXPECT_EQ(fs::file_size(dir / "file"), 0u) << c.pipeOption;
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
