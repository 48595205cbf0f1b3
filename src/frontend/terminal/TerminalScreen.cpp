/*
 * Turns the machine's screen into the bytes that bring the terminal up to date, and returns them
 * for the caller to write. show() picks the text, graphics or too-small path, then adds the ending
 * hint and, last, the cursor. What the terminal holds is remembered in shown_, shownCells_,
 * shownPicture_ and shownCursor_, so an unchanged screen yields an empty string. Setting shown_ to
 * nothing makes the next show() clear and send the whole screen again.
 */
#include "frontend/terminal/private/TerminalScreen.h"

#include "frontend/picture/CursorShape.h"
#include "machine/ScreenImage.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <unistd.h>

namespace ttt3d::terminal {

namespace {

constexpr int outputFd = STDOUT_FILENO; // where the terminal's size is asked

constexpr char hideCursor[] = "\x1b[?25l";
constexpr char showCursor[] = "\x1b[?25h";
// The terminal is cleared to black around the screen, as the monitor's frame.
constexpr std::uint32_t surroundColour = 0x000000;
// On the terminal's last row at the end, in its own colours.
constexpr std::string_view endingHint = "press any key to close";

// The sequence takes the row first, both counted from 1: column 5, row 3 gives "\x1b[3;5H".
void appendMove(int column, int row, std::string& out) {
    out += "\x1b[" + std::to_string(row) + ';' + std::to_string(column) + 'H';
}

} // namespace

// Members are initialised in the order the class declares them, so size_ and drawing_ must be
// declared before layout_, which is computed from both.
TerminalScreen::TerminalScreen(Graphics graphics, const TerminalTraits& traits,
                               Repertoire repertoire, TerminalMode& mode)
    : mode_(mode), traits_(traits), drawing_(chooseDrawing(graphics, traits)),
      colours_(coloursFor(std::getenv("TERM"), std::getenv("COLORTERM"))), repertoire_(repertoire),
      size_(terminalSize(outputFd, traits)), layout_(layoutScreen(size_, drawing_)) {}

// The hint is only added to a frame that has bytes, so a full redraw is forced here to bring it up
// even when the screen no longer changes.
void TerminalScreen::showEnding() {
    ending_ = true;
    shown_ = Shown::nothing;
}

void TerminalScreen::resized() {
    size_ = terminalSize(outputFd, traits_);
    layout_ = layoutScreen(size_, drawing_);
    shown_ = Shown::nothing;
}

void TerminalScreen::clear(std::string& out) {
    if (drawing_ == Drawing::kitty) {
        out += kittyDeleteImages;
    }
    // The background is selected before the erase, which fills with the current background on
    // terminals that support it.
    out += "\x1b[0;";
    appendColour(surroundColour, Layer::background, colours_, out);
    out += "m\x1b[2J";
    // An empty grid differs in size from any drawn one, so paintChanges() then sends every cell;
    // the empty picture likewise differs from the next one rendered.
    shownCells_ = CellGrid{};
    shownPicture_ = machine::RgbImage{};
}

void TerminalScreen::drawText(std::string& out) {
    if (shown_ != Shown::text) {
        clear(out);
        shown_ = Shown::text;
    }
    textScreenCells(*screen_, wantedCells_);
    // The cursor goes into the wanted cells before they are compared, so moving it sends both the
    // cell it left and the one it reached.
    drawCursor(layout_.textLeft, layout_.textTop);
    paintChanges(wantedCells_, shownCells_, colours_, layout_.textLeft, layout_.textTop, out);
}

void TerminalScreen::drawGraphics(std::string& out) {
    if (shown_ != Shown::graphics) {
        clear(out);
        shown_ = Shown::graphics;
    }
    if (drawing_ == Drawing::symbols) {
        graphicsCells_.update(*screen_, layout_.gridCellColumns, layout_.gridCellRows, repertoire_,
                              graphicsGrid_);
        // update() leaves its grid alone when nothing changed, so the cursor is drawn into a copy;
        // in the grid itself old cursors would stay behind.
        wantedCells_ = graphicsGrid_;
        drawCursor(layout_.pictureLeft, layout_.pictureTop);
        paintChanges(wantedCells_, shownCells_, colours_, layout_.pictureLeft, layout_.pictureTop,
                     out);
        return;
    }
    machine::renderScreen(*screen_, picture_);
    if (picture_.rgb == shownPicture_.rgb) {
        return;
    }
    const ImageLayout& picture = layout_.picture;
    if (drawing_ == Drawing::kitty) {
        out += kittyDeleteImages;
        // The image is shown from the terminal's cursor on, so the move has to come first.
        appendMove(layout_.pictureLeft, layout_.pictureTop, out);
        pictures_.image(picture_, ImageProtocol::kitty, picture, out);
        mode_.imagesShown();
    } else {
        appendMove(layout_.pictureLeft, layout_.pictureTop, out);
        pictures_.image(picture_, ImageProtocol::sixel, picture, out);
    }
    shownPicture_ = picture_;
}

bool TerminalScreen::cursorCell(int& terminalColumn, int& terminalRow) const {
    if (!layout_.fits || !frontend::cursorWanted(*screen_)) {
        return false;
    }
    const int columnCount = screen_->columns();
    const int column = std::clamp(screen_->cursorColumn, 1, columnCount);
    const int row = std::clamp(screen_->cursorRow, 1, machine::screenRows);
    if (screen_->mode == machine::ScreenMode::text) {
        // Both counts start at 1, hence the subtraction: with textLeft 21, column 1 stands at 21.
        terminalColumn = layout_.textLeft + column - 1;
        terminalRow = layout_.textTop + row - 1;
    } else if (drawing_ == Drawing::symbols) {
        // These results count from 0, so adding the picture's corner already gives a position
        // counted from 1.
        graphicsCells_.cursorCell(column, row, terminalColumn, terminalRow);
        terminalColumn += layout_.pictureLeft;
        terminalRow += layout_.pictureTop;
    } else {
        pictureCell(layout_, column, row, terminalColumn, terminalRow);
    }
    return true;
}

// An image has no cells to underline, so there the terminal's own cursor is shown instead.
bool TerminalScreen::gameDrawsCursor() const {
    return screen_->mode == machine::ScreenMode::text || drawing_ == Drawing::symbols;
}

void TerminalScreen::drawCursor(int left, int top) {
    int column = 0;
    int row = 0;
    if (!cursorCell(column, row)) {
        return;
    }
    column -= left;
    row -= top;
    // at() does not check its arguments, so a cursor outside the grid is dropped here.
    if (column < 0 || row < 0 || column >= wantedCells_.columns || row >= wantedCells_.rows) {
        return;
    }
    // The window's cursor, the underline of its cell in the colour of what is written there,
    // blinking: the terminal's own would take the terminal's colours, which may not show on
    // the game's.
    Cell& cell = wantedCells_.at(column, row);
    if (cell.symbol == U' ') {
        cell.symbol = U'_';
    }
    cell.foreground = frontend::cursorColour(*screen_);
    cell.blink = Blink::blinking;
}

void TerminalScreen::placeCursor(std::string& out) {
    std::string wanted = hideCursor;
    int terminalColumn = 0;
    int terminalRow = 0;
    if (cursorCell(terminalColumn, terminalRow)) {
        // Where the game draws the cursor, the terminal's stays hidden on it, for a screen
        // reader that follows the terminal's.
        wanted.clear();
        appendMove(terminalColumn, terminalRow, wanted);
        wanted += gameDrawsCursor() ? hideCursor : showCursor;
    }
    // Drawing moves the terminal's cursor, so it is hidden first and placed again after any
    // output; without output, only a changed cursor state is sent.
    if (!out.empty()) {
        out.insert(0, hideCursor);
        out += wanted;
    } else if (wanted != shownCursor_) {
        out = wanted;
    }
    shownCursor_ = wanted;
}

std::string TerminalScreen::show(const machine::ScreenState& screen) {
    // The drawing and cursor methods read the screen through this pointer, so it is set before any
    // of them runs.
    screen_ = &screen;
    std::string out;
    if (!layout_.fits) {
        if (shown_ != Shown::tooSmall) {
            clear(out);
            // The terminal's own colours for the front end's own words.
            out += "\x1b[0m\x1b[2J\x1b[1;1H";
            out += "ttt3d needs " + std::to_string(machine::textColumns) + " x " +
                   std::to_string(machine::screenRows) + " characters; this terminal has " +
                   std::to_string(size_.columns) + " x " + std::to_string(size_.rows);
            shown_ = Shown::tooSmall;
        }
    } else if (screen_->mode == machine::ScreenMode::text) {
        drawText(out);
    } else {
        drawGraphics(out);
    }
    if (ending_ && layout_.fits && !out.empty()) {
        appendEndingHint(out);
    }
    placeCursor(out);
    return out;
}

void TerminalScreen::appendEndingHint(std::string& out) const {
    const std::string_view hint = endingHint;
    // Centres the hint: its 22 characters in 80 columns start at (80 - 22) / 2 + 1 = 30. The cast
    // keeps the subtraction signed.
    const int column = std::max(1, (size_.columns - static_cast<int>(hint.size())) / 2 + 1);
    appendMove(column, size_.rows, out);
    out += "\x1b[0m";
    out += hint;
}

} // namespace ttt3d::terminal
