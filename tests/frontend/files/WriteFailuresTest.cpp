#include "frontend/files/WriteFailures.h"

#include "machine/ExitStatus.h"

#include "support/RunBinary.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <sys/resource.h>

namespace ttt3d::frontend {
namespace {

using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;

// One line for the first failure of each file, however often it fails; the status the
// program ended with comes first, then a file's failure.
TEST(WriteFailures, TheFirstFailureOfEachFileIsOneLine) {
    WriteFailures failures;
    EXPECT_EQ(failures.exitStatus(0), 0);
    CaptureStderr();
    failures.report(Output::recording, "the recording a.wav", ENOSPC);
    failures.report(Output::recording, "the recording a.wav", EIO);
    failures.report(Output::keys, "the keys to k", EPIPE); // a pipe's end only for the transcript
    failures.reportFrontEnd("cannot write the screenshot s.png: Permission denied");
    failures.reportFrontEnd("cannot write the screenshot t.png: Permission denied");
    EXPECT_EQ(GetCapturedStderr(), "ttt3d: cannot write the recording a.wav: No space left on "
                                   "device\n"
                                   "ttt3d: cannot write the keys to k: Broken pipe\n"
                                   "ttt3d: cannot write the screenshot s.png: Permission denied\n"
                                   "ttt3d: cannot write the screenshot t.png: Permission denied\n");
    EXPECT_TRUE(failures.failed(Output::recording));
    EXPECT_TRUE(failures.failed(Output::keys));
    EXPECT_FALSE(failures.failed(Output::transcript));
    EXPECT_EQ(failures.exitStatus(0), machine::writeFailedStatus);
    EXPECT_EQ(failures.exitStatus(3), 3);
}

// The reader of the transcript went away: the run ends at once, quietly, as a program killed
// by SIGPIPE would; while it is ending, the closed pipe only shows in the status.
TEST(WriteFailures, AClosedPipeOnTheTranscriptEndsTheRunQuietly) {
    WriteFailures failures;
    CaptureStderr();
    try {
        failures.report(Output::transcript, "standard output", EPIPE);
        ADD_FAILURE() << "the run went on";
    } catch (const machine::ProgramEnd& end) {
        EXPECT_EQ(end.status, machine::pipeClosedStatus);
    }
    failures.report(Output::dumps, "d/0001.txt", ENOSPC);
    failures.runEnding();
    failures.report(Output::transcript, "standard output", EPIPE);
    EXPECT_EQ(GetCapturedStderr(), "ttt3d: cannot write d/0001.txt: No space left on device\n");
    EXPECT_TRUE(failures.failed(Output::transcript));
    EXPECT_EQ(failures.exitStatus(0), machine::pipeClosedStatus);
    EXPECT_EQ(failures.exitStatus(2), 2);
}

// A file that grows to the limit of a file's size (ulimit -f) is a write that fails, as on a
// full disk: the run plays on and ends with machine::writeFailedStatus, every file as far as it got
// and the recording's header true to its samples.
TEST(WriteFailures, AFileAtTheSizeLimitIsAWriteThatFails) {
    const test::TempFolder folder{"file-size-limit"};
    const std::filesystem::path dir{folder.path()};
    constexpr rlim_t limit = 100'000;
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const rlimit small{limit, before.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const test::RunResult run =
        test::runTtt3d(dir, "--headless --keys '" + test::threeGamesKeys +
                                "' --transcript game.txt --audio-out game.wav --record game.keys");
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
    EXPECT_EQ(run.status, machine::writeFailedStatus);
    EXPECT_EQ(run.err, "ttt3d: cannot write the recording game.wav: File too large\n");
    const std::string wav = test::readFile(dir / "game.wav");
    ASSERT_GE(wav.size(), 44u);
    EXPECT_LE(wav.size(), limit);
    std::uint32_t dataBytes = 0;
    std::memcpy(&dataBytes, wav.data() + 40, 4);
    EXPECT_EQ(dataBytes, wav.size() - 44);
    EXPECT_EQ(test::readFile(dir / "game.keys"), test::readFile(test::threeGamesKeys));
    EXPECT_FALSE(test::readFile(dir / "game.txt").empty());
}

} // namespace
} // namespace ttt3d::frontend
