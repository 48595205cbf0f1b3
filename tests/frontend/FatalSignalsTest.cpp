// A signal that kills a headless run (a quit, an abort, a fault, a trap) leaves the recording
// with a header true to the samples its file holds.
#include "support/RunBinary.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace ttt3d::frontend {
namespace {

namespace fs = std::filesystem;

// Polls the file up to 1000 times, 10 ms apart, so it gives up with false after ten seconds or a
// little more.
bool waitForEnding(const fs::path& path, const std::string& tail) {
    for (int i = 0; i < 1000; ++i) {
        if (test::readFile(path).ends_with(tail)) {
            return true;
        }
        usleep(10'000);
    }
    return false;
}

TEST(FatalSignals, ARecordingKilledByASignalHasAHeaderTrueToItsSamples) {
    // The signals' ends without core files.
    rlimit core{};
    ASSERT_EQ(getrlimit(RLIMIT_CORE, &core), 0);
    // Only the soft limit drops to 0. The hard limit is kept, because an unprivileged process
    // could not raise it again for the restore at the end; the started program inherits both.
    const rlimit noCore{0, core.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_CORE, &noCore), 0);
    for (const int signal : {SIGQUIT, SIGABRT, SIGSEGV, SIGTRAP, SIGSYS}) {
        SCOPED_TRACE(strsignal(signal));
        const test::TempFolder folder{"fatal-signal"};
        const fs::path dir{folder.path()};
        int keys[2];
        ASSERT_EQ(pipe(keys), 0);
        const int out = open((dir / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const pid_t pid = test::startTtt3d(
            dir, {"--headless", "--transcript", "game.txt", "--audio-out", "game.wav"}, keys[0],
            out);
        // The write end stays open until the program has ended, so that it waits for more keys
        // instead of meeting the end of its input.
        close(keys[0]);
        close(out);
        ASSERT_EQ(write(keys[1], "Bob\n", 4), 4);
        EXPECT_TRUE(waitForEnding(dir / "game.txt", "Do you need instructions Bob\n?"));
        kill(pid, signal);
        EXPECT_EQ(test::waitForExit(pid, 5000), 128 + signal);
        close(keys[1]);
        const std::string wav = test::readFile(dir / "game.wav");
        ASSERT_GE(wav.size(), 44u);
        std::uint32_t riffBytes = 0;
        std::uint32_t dataBytes = 0;
        // The two sizes sit at bytes 4 and 40 of the 44-byte header and are read in the host's
        // byte order, which must be little-endian.
        std::memcpy(&riffBytes, wav.data() + 4, 4);
        std::memcpy(&dataBytes, wav.data() + 40, 4);
        EXPECT_GT(dataBytes, 0u) << "the title's tune reached the file";
        EXPECT_EQ(dataBytes, wav.size() - 44);
        // The RIFF size leaves out the first 8 bytes of the file: 44 - 8 = 36 header bytes plus
        // the samples.
        EXPECT_EQ(riffBytes, dataBytes + 36);
    }
    ASSERT_EQ(setrlimit(RLIMIT_CORE, &core), 0);
}

} // namespace
} // namespace ttt3d::frontend
