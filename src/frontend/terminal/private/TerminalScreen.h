// What the terminal shows of the machine's screen: the text screen as cells in their colours,
// the graphics screen as an image (sixel, kitty) or as symbols, and the cursor where input is
// typed; each time only what changed is sent. A terminal too small says what it needs.
#pragma once

#include "frontend/terminal/TerminalFrontEnd.h"
#include "frontend/terminal/private/CellGrid.h"
#include "frontend/terminal/private/GraphicsCells.h"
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
    // The terminal is taken over (`mode`), `traits` are its answers to the probe and
    // `repertoire` the characters it shows.
    TerminalScreen(Graphics graphics, const TerminalTraits& traits, Repertoire repertoire,
                   TerminalMode& mode);

    // Whether the terminal holds the screen; when not, show() says the size it needs.
    bool fits() const { return layout_.fits; }
    // Measures the terminal again after it was resized: the next show draws it anew.
    void resized();
    // What the terminal shows is lost (another program had it): the next show draws it anew.
    void forget() { shown_ = Shown::nothing; }
    // The program has ended: from the next show on, the terminal's last row says that a key
    // closes the screen, as the window's title does.
    void showEnding();
    // The bytes that make the terminal show the screen, from what it shows: only what differs
    // (empty for nothing); the terminal is taken to show them from then on.
    std::string show(const machine::ScreenState& screen);

private:
    void drawText(std::string& out);
    void drawGraphics(std::string& out);
    bool cursorCell(int& terminalColumn, int& terminalRow) const;
    bool gameDrawsCursor() const;
    void drawCursor(int left, int top);
    void placeCursor(std::string& out);
    void appendEndingHint(std::string& out) const;
    void clear(std::string& out);

    TerminalMode& mode_;
    const machine::ScreenState* screen_ = nullptr;
    TerminalTraits traits_;
    Drawing drawing_;
    Colours colours_;
    Repertoire repertoire_;
    TerminalSize size_;
    ScreenLayout layout_;
    Pictures pictures_;
    GraphicsCells graphicsCells_;

    enum class Shown { nothing, tooSmall, text, graphics };
    Shown shown_ = Shown::nothing;
    bool ending_ = false; // the program has ended: a key closes the screen
    CellGrid graphicsGrid_;
    CellGrid wantedCells_;
    CellGrid shownCells_;
    machine::RgbImage picture_;
    machine::RgbImage shownPicture_;
    std::string shownCursor_;
};

} // namespace ttt3d::terminal
