// The Host of the terminal front end: real time, the terminal's keys, the screen shown by a
// TerminalScreen, the tones through a sound device or a beep as the terminal's bell.
#pragma once

#include "frontend/HostClock.h"
#include "frontend/RealTimeHost.h"
#include "frontend/SoundDevice.h"
#include "frontend/keys/KeyBytes.h"
#include "frontend/picture/FramePacing.h"
#include "frontend/system/StopSignals.h"
#include "frontend/terminal/TerminalFrontEnd.h"
#include "frontend/terminal/private/TerminalKeys.h"
#include "frontend/terminal/private/TerminalMode.h"
#include "frontend/terminal/private/TerminalProbe.h"
#include "frontend/terminal/private/TerminalScreen.h"
#include "machine/Host.h"

#include <string>

namespace ttt3d::terminal {

class TerminalHost final : public frontend::RealTimeHost {
public:
    // `keys` (may be null): keys fed to the inputs first. The terminal is taken over (`mode`)
    // and `traits` are its answers to the probe; `repertoire` the characters it shows. `speaker`
    // (may be null: the bell rings a beep) is open and runs on `clock`, the host's own.
    TerminalHost(const TerminalOptions& options, const frontend::HostClock& clock,
                 frontend::SoundDevice* speaker, TerminalMode& mode, const TerminalTraits& traits,
                 Repertoire repertoire, frontend::StopSignals& signals,
                 frontend::OutputFiles& outputs, frontend::KeyBytes* keys);

    void attach(const machine::ScreenState& screen) override;
    void waitUntil(machine::Micros deadline) override;
    void sound(machine::Micros start, machine::Micros length, int hertz) override;
    void beep(machine::Micros start, machine::Micros length, int hertz) override;
    void silence(machine::Micros from) override;

    void programEnding(int status) override;

private:
    frontend::KeyQueue& typedKeys() override { return keys_.keys(); }
    frontend::RequestQueue& requests() override { return keys_.requests(); }
    // The screen is shown before a key from the file is fed, as if typed just now.
    void serveBeforeKey() override;
    void serveUntilTyped() override;
    // Gives the terminal back before the program file takes over, and takes it again for the
    // error trap when it could not.
    void releaseForProgram() override;
    void takeBackAfterFailedStart() override;
    // A failed start is said on the terminal as the player had it, not over the game's screen.
    bool saysStartFailureReleased() const override { return true; }

    template <class Done>
    void serveUntil(machine::Micros deadline, Done done);
    void readTerminal();
    void sleepUntil(machine::Micros wake, machine::Micros now);
    void resized();
    // Shows the screen when the machine ran since and the pacing allows it.
    void drawIfDue(machine::Micros now);
    // Writes the bytes to the terminal. One that went away ends the program as its hang-up
    // does; one that cannot be written to ends it, after one line on standard error, with
    // machine::writeFailedStatus.
    void send(const std::string& bytes);

    frontend::SoundDevice* speaker_;
    TerminalMode& mode_;
    const machine::ScreenState* screen_ = nullptr;

    TerminalScreen terminal_;
    TerminalKeys keys_;
    frontend::FramePacing pacing_;
    bool dirty_ = true; // the machine ran since the last frame: the screen may differ
    machine::Micros escapeSince_ = 0;
};

} // namespace ttt3d::terminal
