// What the terminal shows of the machine's screen: the text screen as cells in their colours,
// the graphics screen as an image (sixel, kitty) or as symbols, and the cursor where input is
// typed; each time only what changed is sent. A terminal too small says what it needs.
#pragma once

#include "frontend/terminal/TerminalFrontEnd.h"
#include "frontend/terminal/private/CellGrid.h"
#include "frontend/terminal/private/Pictures.h"
#include "frontend/terminal/private/ScreenLayout.h"
#include "frontend/terminal/private/TerminalMode.h"
#include "frontend/terminal/private/TerminalProbe.h"
#include "machine/RgbImage.h"
#include "machine/ScreenState.h"

#include <string>

namespace ttt3d::terminal {

class TerminalScreen {
public:
    // The terminal is taken over (`mode`), and `traits` are its answers to the probe.
    TerminalScreen(Graphics graphics, const TerminalTraits& traits, TerminalMode& mode);

    // Whether the terminal holds the screen; when not, show() says the size it needs.
    bool fits() const { return layout_.fits; }
    // Measures the terminal again after it was resized: the next show draws it anew.
    void resized();
    // What the terminal shows is lost (another program had it): the next show draws it anew.
    void forget() { shown_ = Shown::nothing; }
    // Sends what differs from what the terminal shows. A terminal that cannot be written to
    // ends the program (status machine::writeFailedStatus), after one line on standard error.
    void show(const machine::ScreenState& screen);
    void ringBell();

private:
    void drawText(std::string& out);
    void drawGraphics(std::string& out);
    void placeCursor(std::string& out);
    void clear(std::string& out);
    void send(const std::string& bytes);

    TerminalMode& mode_;
    const machine::ScreenState* screen_ = nullptr;
    TerminalTraits traits_;
    Drawing drawing_;
    Colours colours_;
    TerminalSize size_;
    ScreenLayout layout_;
    Pictures pictures_;

    enum class Shown { nothing, tooSmall, text, graphics };
    Shown shown_ = Shown::nothing;
    CellGrid wantedCells_;
    CellGrid shownCells_;
    machine::RgbImage picture_;
    machine::RgbImage shownPicture_;
    std::string shownCursor_;
};

} // namespace ttt3d::terminal
