// A stop signal ends a headless run as a finished one ends: every file complete, and a status
// of 128 + the signal's number so that a script can tell the two apart.
#include "support/PngReader.h"
#include "support/RunBinary.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>

namespace ttt3d::frontend {
namespace {

namespace fs = std::filesystem;
using test::freshFolder;
using test::readFile;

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

TEST(SignalEnd, AtAnInputWaitTheFilesAreCompleteAndTheStatusNamesTheSignal) {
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

TEST(SignalEnd, WhileAKeysPipeWaitsForItsWriterTheProcessEndsAtOnce) {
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

} // namespace
} // namespace ttt3d::frontend
