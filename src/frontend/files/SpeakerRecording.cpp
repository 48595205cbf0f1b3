/*
 * Passes tones and silences to wav_ and after each call hands an error it holds to failures_.
 * recording_ is true from a successful open until finish; outside that time the calls do nothing.
 * The fatal hook is set for the same span.
 */
#include "frontend/files/SpeakerRecording.h"

#include "frontend/system/FatalSignals.h"
#include "frontend/system/OutputFile.h"
#include "frontend/system/OutputStream.h"
#include "frontend/system/PipeSignal.h"

namespace ttt3d::frontend {

SpeakerRecording::~SpeakerRecording() {
    // Still true only when finish was not reached, as finish takes the hook down itself.
    if (recording_) {
        setFatalHook(FatalStep::recording, nullptr);
    }
}

bool SpeakerRecording::open(const std::string& path, std::string& error) {
    const bool toStandardOutput = path == standardOutputPath;
    name_ = toStandardOutput ? "the recording to standard output" : "the recording " + path;
    if (!wav_.open(openOutputFile(path))) {
        error = "cannot write " + name_ + ": " + errorText(lastError());
        return false;
    }
    recording_ = true;
    // A quit, an abort or a fault leaves the header true to the samples the file holds.
    setFatalHook(FatalStep::recording, &wav::repairHeaderAfterCrash);
    // An error wav_ holds already is reported as a failed write and does not make open fail.
    check();
    return true;
}

void SpeakerRecording::check() {
    if (wav_.error() != 0) {
        failures_.report(Output::recording, name_, wav_.error());
    }
}

void SpeakerRecording::sound(machine::Micros start, machine::Micros length, int hertz) {
    if (recording_) {
        wav_.tone(start, length, hertz);
        check();
    }
}

void SpeakerRecording::silence(machine::Micros from) {
    if (recording_) {
        wav_.stopAt(from);
        check();
    }
}

void SpeakerRecording::makeComplete() {
    if (recording_) {
        wav_.flush();
        check();
    }
}

void SpeakerRecording::finish(machine::Micros end) {
    if (recording_) {
        // Taken down before the close, so that the header repair cannot run on a file that is
        // being closed.
        setFatalHook(FatalStep::recording, nullptr);
        wav_.close(end);
        check();
        recording_ = false;
    }
}

} // namespace ttt3d::frontend
