// The Host of the terminal front end: real time, the terminal's keys, the screen drawn as
// cells and images, the tones through a sound device or a beep as the terminal's bell.
#pragma once

#include "frontend/FramePacing.h"
#include "frontend/HostClock.h"
#include "frontend/KeyBytes.h"
#include "frontend/OutputHost.h"
#include "frontend/SoundDevice.h"
#include "frontend/StopSignals.h"
#include "frontend/terminal/TerminalFrontEnd.h"
#include "frontend/terminal/private/CellGrid.h"
#include "frontend/terminal/private/GraphicsCells.h"
#include "frontend/terminal/private/Pictures.h"
#include "frontend/terminal/private/ScreenLayout.h"
#include "frontend/terminal/private/TerminalKeys.h"
#include "frontend/terminal/private/TerminalMode.h"
#include "frontend/terminal/private/TerminalProbe.h"
#include "machine/Host.h"
#include "machine/RgbImage.h"

#include <string>

namespace ttt3d::terminal {

class TerminalHost final : public frontend::OutputHost {
public:
    // `keys` (may be null): keys fed to the inputs first. The terminal is taken over (`mode`)
    // and `traits` are its answers to the probe; `repertoire` the characters it shows. `speaker`
    // (may be null: the bell rings a beep) is open and runs on `clock`, the host's own.
    TerminalHost(const TerminalOptions& options, const frontend::HostClock& clock,
                 frontend::SoundDevice* speaker, TerminalMode& mode, const TerminalTraits& traits,
                 Repertoire repertoire, frontend::StopSignals& signals,
                 frontend::OutputFiles& outputs, frontend::KeyBytes* keys);

    void attach(const machine::ScreenState& screen) override;
    machine::Micros now() const override;
    void waitUntil(machine::Micros deadline) override;
    machine::Key readKey() override;
    machine::Request takeRequest() override { return keys_.takeRequest(); }
    void sound(machine::Micros start, machine::Micros length, int hertz) override;
    void silence(machine::Micros from) override;

    void programEnding(int status) override;
    // Gives the terminal back before the program file takes over, and takes it again for the
    // error trap when it could not.
    int startProgram(std::string_view fileName) override;

private:
    template <class Done>
    void serveUntil(machine::Micros deadline, Done done);
    void readTerminal();
    void endIfStopped() const;
    void sleepUntil(machine::Micros wake, machine::Micros now);
    void resized();
    void drawIfDue(machine::Micros now);
    void draw();
    void drawText(std::string& out);
    void drawGraphics(std::string& out);
    bool cursorCell(int& terminalColumn, int& terminalRow) const;
    bool gameDrawsCursor() const;
    void drawCursor(int left, int top);
    void placeCursor(std::string& out);
    void appendEndingHint(std::string& out) const;
    void clear(std::string& out);
    void send(const std::string& bytes);
    bool fileKey(machine::Key& key);

    const frontend::HostClock& clock_;
    frontend::SoundDevice* speaker_;
    TerminalMode& mode_;
    frontend::StopSignals& signals_;
    frontend::KeyBytes* fileKeys_;
    const machine::ScreenState* screen_ = nullptr;

    TerminalTraits traits_;
    Drawing drawing_;
    Colours colours_;
    Repertoire repertoire_;
    TerminalSize size_;
    ScreenLayout layout_;

    TerminalKeys keys_;
    frontend::FramePacing pacing_;
    Pictures pictures_;
    GraphicsCells graphicsCells_;
    bool dirty_ = true; // the machine ran since the last frame: the screen may differ
    // What the terminal shows.
    enum class Shown { nothing, tooSmall, text, graphics };
    Shown shown_ = Shown::nothing;
    bool ending_ = false; // the program has ended: a key closes the screen
    CellGrid graphicsGrid_;
    CellGrid wantedCells_;
    CellGrid shownCells_;
    machine::RgbImage picture_;
    machine::RgbImage shownPicture_;
    std::string shownCursor_;
    machine::Micros escapeSince_ = 0;
};

} // namespace ttt3d::terminal
