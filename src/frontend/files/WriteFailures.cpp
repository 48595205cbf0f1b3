#include "frontend/files/WriteFailures.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace ttt3d::frontend {

void WriteFailures::report(Output output, std::string_view what, int errnoValue) {
    const bool first = !failed(output);
    failed_[static_cast<int>(output)] = true;
    if (errnoValue == EPIPE && output == Output::transcript) {
        // As for any program on the left of a pipe whose reader went away: no message.
        pipeClosed_ = true;
        if (!runEnding_) {
            throw machine::ProgramEnd{machine::pipeClosedStatus};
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
    if (programStatus != 0) {
        return programStatus;
    }
    if (pipeClosed_) {
        return machine::pipeClosedStatus;
    }
    for (const bool fileFailed : failed_) {
        if (fileFailed) {
            return machine::writeFailedStatus;
        }
    }
    return 0;
}

} // namespace ttt3d::frontend
