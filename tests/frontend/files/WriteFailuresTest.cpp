#include "frontend/files/WriteFailures.h"

#include "machine/ExitStatus.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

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

} // namespace
} // namespace ttt3d::frontend
