#include "frontend/WriteFailures.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace ttt3d::frontend {

namespace {

extern "C" void ignorePipeSignal(int /*signal*/) {}

} // namespace

void WriteFailures::report(Output output, std::string_view what, int errnoValue) {
    const bool first = !failed(output);
    // Marked before the throw below, so that failed() already holds while the run unwinds and
    // TranscriptFile skips its writes.
    failed_[static_cast<int>(output)] = true;
    if (errnoValue == EPIPE && output == Output::transcript) {
        // As for any program on the left of a pipe whose reader went away: no message.
        pipeClosed_ = true;
        if (!runEnding_) {
            throw machine::ProgramEnd{pipeClosedStatus};
        }
        return;
    }
    if (first) {
        std::fprintf(stderr, "ttt3d: cannot write %.*s: %s\n", static_cast<int>(what.size()),
                     what.data(), std::strerror(errnoValue));
    }
}

void WriteFailures::reportFrontEnd(std::string_view line) {
    failed_[static_cast<int>(Output::frontEnd)] = true;
    std::fprintf(stderr, "ttt3d: %.*s\n", static_cast<int>(line.size()), line.data());
}

int WriteFailures::exitStatus(int programStatus) const {
    // The program's own status wins, then the closed pipe, then a failed file: a lost transcript
    // reader together with a failed dump gives pipeClosedStatus.
    if (programStatus != 0) {
        return programStatus;
    }
    if (pipeClosed_) {
        return pipeClosedStatus;
    }
    for (const bool fileFailed : failed_) {
        if (fileFailed) {
            return writeFailedStatus;
        }
    }
    return 0;
}

int lastError() {
    return errno != 0 ? errno : EIO;
}

void catchPipeSignal() {
    // A handler rather than SIG_IGN: an ignored signal stays ignored across exec.
    struct sigaction action {};
    action.sa_handler = &ignorePipeSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGPIPE, &action, nullptr);
}

} // namespace ttt3d::frontend
