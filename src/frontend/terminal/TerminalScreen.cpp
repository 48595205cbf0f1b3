#include "frontend/terminal/private/TerminalScreen.h"

#include "frontend/picture/CursorShape.h"
#include "frontend/system/StopSignals.h"
#include "machine/ExitStatus.h"
#include "machine/ScreenImage.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace ttt3d::terminal {

namespace {

constexpr int outputFd = STDOUT_FILENO;

constexpr char bell[] = "\a";
constexpr char hideCursor[] = "\x1b[?25l";
constexpr char showCursor[] = "\x1b[?25h";
// The terminal is cleared to black around the screen, as the monitor's frame.
constexpr std::uint32_t surroundColour = 0x000000;

void appendMove(int column, int row, std::string& out) {
    out += "\x1b[" + std::to_string(row) + ';' + std::to_string(column) + 'H';
}

} // namespace

TerminalScreen::TerminalScreen(Graphics graphics, const TerminalTraits& traits, TerminalMode& mode)
    : mode_(mode), traits_(traits), drawing_(chooseDrawing(graphics, traits)),
      colours_(coloursFor(std::getenv("TERM"), std::getenv("COLORTERM"))),
      size_(terminalSize(outputFd, traits)), layout_(layoutScreen(size_, drawing_)) {}

void TerminalScreen::resized() {
    size_ = terminalSize(outputFd, traits_);
    layout_ = layoutScreen(size_, drawing_);
    shown_ = Shown::nothing;
}

void TerminalScreen::ringBell() {
    send(bell);
}

void TerminalScreen::clear(std::string& out) {
    if (drawing_ == Drawing::kitty) {
        out += kittyDeleteImages;
    }
    out += "\x1b[0;";
    appendColour(surroundColour, Layer::background, colours_, out);
    out += "m\x1b[2J";
    shownCells_ = CellGrid{};
    shownPicture_ = machine::RgbImage{};
}

void TerminalScreen::drawText(std::string& out) {
    if (shown_ != Shown::text) {
        clear(out);
        shown_ = Shown::text;
    }
    textScreenCells(*screen_, wantedCells_);
    paintChanges(wantedCells_, shownCells_, colours_, layout_.textLeft, layout_.textTop, out);
}

void TerminalScreen::drawGraphics(std::string& out) {
    if (shown_ != Shown::graphics) {
        clear(out);
        shown_ = Shown::graphics;
    }
    machine::renderScreen(*screen_, picture_);
    if (picture_.rgb == shownPicture_.rgb) {
        return;
    }
    const ImageLayout& picture = layout_.picture;
    switch (drawing_) {
    case Drawing::symbols:
        if (wantedCells_.columns != picture.columns || wantedCells_.rows != picture.rows) {
            wantedCells_.resize(picture.columns, picture.rows);
        }
        pictures_.symbols(picture_, wantedCells_);
        paintChanges(wantedCells_, shownCells_, colours_, layout_.pictureLeft, layout_.pictureTop,
                     out);
        break;
    case Drawing::kitty:
        out += kittyDeleteImages;
        appendMove(layout_.pictureLeft, layout_.pictureTop, out);
        pictures_.image(picture_, ImageProtocol::kitty, picture, out);
        mode_.imagesShown();
        break;
    case Drawing::sixel:
        appendMove(layout_.pictureLeft, layout_.pictureTop, out);
        pictures_.image(picture_, ImageProtocol::sixel, picture, out);
        break;
    }
    shownPicture_ = picture_;
}

void TerminalScreen::placeCursor(std::string& out) {
    std::string wanted = hideCursor;
    if (layout_.fits && frontend::cursorWanted(*screen_)) {
        const int columnCount = screen_->columns();
        const int column = std::clamp(screen_->cursorColumn, 1, columnCount);
        const int row = std::clamp(screen_->cursorRow, 1, machine::screenRows);
        int terminalColumn = 0;
        int terminalRow = 0;
        if (screen_->mode == machine::ScreenMode::text) {
            terminalColumn = layout_.textLeft + column - 1;
            terminalRow = layout_.textTop + row - 1;
        } else {
            pictureCell(layout_, column, row, terminalColumn, terminalRow);
        }
        wanted.clear();
        appendMove(terminalColumn, terminalRow, wanted);
        wanted += showCursor;
    }
    if (!out.empty()) {
        out.insert(0, hideCursor);
        out += wanted;
    } else if (wanted != shownCursor_) {
        out = wanted;
    }
    shownCursor_ = wanted;
}

void TerminalScreen::show(const machine::ScreenState& screen) {
    screen_ = &screen;
    std::string out;
    if (!layout_.fits) {
        if (shown_ != Shown::tooSmall) {
            clear(out);
            out += "\x1b[1;1H";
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
    placeCursor(out);
    send(out);
}

void TerminalScreen::send(const std::string& bytes) {
    const char* at = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t wrote = write(outputFd, at, left);
        if (wrote < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        if (wrote <= 0) {
            frontend::StopSignals::throwIfStopped();
            std::fprintf(stderr, "ttt3d: cannot write to the terminal: %s\n", std::strerror(errno));
            throw machine::ProgramEnd{machine::writeFailedStatus};
        }
        at += wrote;
        left -= static_cast<std::size_t>(wrote);
    }
}

} // namespace ttt3d::terminal
