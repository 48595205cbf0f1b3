/*
 * Passes the events of a run on to its writers, which share one failures_, so that a file that
 * failed is left alone while the others go on.
 */
#include "frontend/files/OutputFiles.h"

#include "frontend/system/PipeSignal.h"

#include "frontend/system/StopSignals.h"

namespace ttt3d::frontend {

bool OutputFiles::open(const OutputOptions& options, std::string& error) {
    catchWriteSignals();
    return (options.transcript.empty() || transcript_.open(options.transcript, error)) &&
           (options.dumpDir.empty() || dumps_.open(options.dumpDir, error)) &&
           (options.audioOut.empty() || recording_.open(options.audioOut, error)) &&
           (options.keysOut.empty() || keys_.open(options.keysOut, error));
}

void OutputFiles::inputBegins() {
    dump();
    transcript_.inputBegins();
}

void OutputFiles::dump() {
    if (screen_ != nullptr) {
        dumps_.dump(*screen_);
    }
}

void OutputFiles::makeComplete() {
    transcript_.makeComplete();
    recording_.makeComplete();
    keys_.makeComplete();
}

void OutputFiles::finish(machine::Micros end) {
    // Must come first: a closed pipe met while the transcript finishes would otherwise end the
    // program before the recording and the keys are closed.
    failures_.runEnding();
    transcript_.finish();
    recording_.finish(end);
    keys_.finish();
    StopSignals::filesAreFinished();
}

} // namespace ttt3d::frontend
