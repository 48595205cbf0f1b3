// The part of a Host that every front end shares: the machine's events recorded in the run's
// OutputFiles (the transcript's text, a dump at each input and each pause, the speaker's
// tones). A front end derives from it and adds its clock, keys and devices; where it
// overrides one of these calls it calls this one's as well.
#pragma once

#include "frontend/files/OutputFiles.h"
#include "frontend/system/ProcessReplace.h"
#include "machine/Host.h"

namespace ttt3d::frontend {

class OutputHost : public machine::Host {
public:
    explicit OutputHost(OutputFiles& outputs) : outputs_(outputs) {}

    void attach(const machine::ScreenState& screen) override { outputs_.attach(screen); }
    void sound(machine::Micros start, machine::Micros length, int hertz) override {
        outputs_.sound(start, length, hertz);
    }
    void silence(machine::Micros from) override { outputs_.silence(from); }

    void textWritten(std::string_view text) override { outputs_.text(text); }
    void textErased() override { outputs_.eraseLast(); }
    void lineEnded() override { outputs_.lineEnded(); }
    void readoutWritten(std::string_view lines) override { outputs_.readout(lines); }
    // A dump, and the transcript written out up to the question.
    void inputBegins(machine::InputKind /*kind*/) override { outputs_.inputBegins(); }
    void pauseBegins() override { outputs_.dump(); }
    // The last dump, and every file finished at now().
    void programEnding(int /*status*/) override { finishOutputs(); }

    // The exit status of the run whose program ended with `programStatus`: where that is 0,
    // the status a failed start of another program left (startFailed).
    int endStatus(int programStatus) const {
        return programStatus != 0 ? programStatus : startFailureStatus_;
    }

protected:
    // Another program was not started: its line on standard error, and its status kept for
    // the end of the run. Returns the machine error for the error trap.
    int startFailed(const StartFailure& failure);
    // Every key readKey returns goes into the recording of the keys (--record).
    void keyRead(machine::Key key) { outputs_.keyRead(key); }
    // A file of the front end's own that could not be written: one line, and status
    // machine::writeFailedStatus.
    void outputFailed(std::string_view line) { outputs_.otherFailed(line); }
    void finishOutputs() {
        outputs_.dump();
        outputs_.finish(now());
    }
    // Before another program takes over: the last dump, and every file complete as it stands
    // (writing goes on should the start fail).
    void completeOutputs() {
        outputs_.dump();
        outputs_.makeComplete();
    }

private:
    OutputFiles& outputs_;
    int startFailureStatus_ = 0;
};

} // namespace ttt3d::frontend
