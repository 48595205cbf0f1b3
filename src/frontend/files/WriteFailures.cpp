#include "frontend/files/WriteFailures.h"

#include "frontend/system/ErrorLine.h"
#include "frontend/system/OutputStream.h"
#include "frontend/system/StopSignals.h"

#include <cerrno>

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
    if (errnoValue == EINTR && StopSignals::received() != 0) {
        // Cut short by the stop (StopSignals), which ends the run: nothing to say.
        return;
    }
    if (first) {
        say("cannot write " + std::string(what) + ": " + errorText(errnoValue));
    }
}

void WriteFailures::reportFrontEnd(std::string_view line) {
    failed_[static_cast<int>(Output::frontEnd)] = true;
    say(line);
}

void WriteFailures::say(std::string_view line) {
    const std::size_t from = said_.size();
    said_.append(errorLine(line));
    writeStandardError(std::string_view(said_).substr(from));
}

void WriteFailures::sayAgain() const {
    writeStandardError(said_);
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
