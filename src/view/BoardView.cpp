#include "view/BoardView.h"

#include "board/Board.h"
#include "view/private/Tune.h"

#include <array>
#include <string_view>

namespace ttt3d {

namespace {

// y of board 1's top edge and the step from one board to the next.
constexpr int firstBoardTop = 10;
constexpr int boardStep = 40;
constexpr int boardHeight = 32;

struct Label {
    int row;
    int column;
    machine::CursorChange cursor;
    std::string_view text;
};

// The row numbers step two columns left per text row, as the board's rows step 16 pixels
// left per 8 down; every cell lies clear of the boards, so printing one erases no board pixel.
constexpr std::array<Label, 9> labels{{
    {1, 22, machine::CursorChange::hide, "1   2   3   4"},
    {2, 18, machine::CursorChange::hide, "1"},
    {3, 16, machine::CursorChange::unchanged, "2"},
    {4, 14, machine::CursorChange::unchanged, "3"},
    {5, 12, machine::CursorChange::unchanged, "4"},
    {3, 37, machine::CursorChange::unchanged, "(1)"},
    {8, 37, machine::CursorChange::unchanged, "(2)"},
    {13, 37, machine::CursorChange::unchanged, "(3)"},
    {18, 37, machine::CursorChange::unchanged, "(4)"},
}};

constexpr int markRadius = 8;
constexpr double oAspect = 0.36;
constexpr double highlightAspect = 0.2;
constexpr int oBlinkSteps = 15;
// Each ellipse of the blink is held this long, so that the blink can be seen: drawing takes
// no time on the host's clock.
constexpr machine::Micros oBlinkHold = 10'000;

} // namespace

void drawBoard(machine::GraphicsScreen& graphics, int top, int bottom, BoardPaint paint) {
    // The bottom edge is two pixels shorter than the top one, so the inner lines are given by
    // their own end points rather than derived from the corners.
    graphics.drawLine(160, top, 272, top, 3);
    graphics.drawLineTo(205, bottom, 3);
    graphics.drawLineTo(95, bottom, 3);
    graphics.drawLineTo(160, top, 3);
    // The fill has to come before the grid: the outline alone bounds it, while the grid would
    // stop it at the first box.
    if (paint == BoardPaint::painted) {
        graphics.paint(161, top + 1, 2, 3);
    }
    graphics.drawLine(188, top, 123, bottom, 3);
    graphics.drawLine(216, top, 151, bottom, 3);
    graphics.drawLine(244, top, 179, bottom, 3);
    graphics.drawLine(143, top + 8, 255, top + 8, 3);
    graphics.drawLine(126, top + 16, 238, top + 16, 3);
    graphics.drawLine(110, top + 24, 222, top + 24, 3);
}

void drawBoards(machine::Machine& machine) {
    machine.graphics.setBackgroundAndPalette(1, 0);
    for (int board = 0; board < 4; ++board) {
        const int top = firstBoardTop + boardStep * board;
        drawBoard(machine.graphics, top, top + boardHeight, BoardPaint::painted);
    }
    for (const Label& label : labels) {
        machine.console.locate(label.row, label.column, label.cursor);
        machine.console.printText(label.text, machine::LineEnd::newLine);
    }
}

raster::Point boxOrigin(int row, int column, int board) {
    return {160 + 28 * (column - 1) - 16 * (row - 1),
            firstBoardTop + boardStep * (board - 1) + 8 * (row - 1)};
}

void drawMark(machine::Machine& machine, int row, int column, int board, MarkMode mode) {
    machine::GraphicsScreen& graphics = machine.graphics;
    const raster::Point at = boxOrigin(row, column, board);
    const int centreX = at.x + 5;
    const int centreY = at.y + 4;
    switch (mode) {
    case MarkMode::markX:
        graphics.drawLine(at.x, at.y, at.x + 11, at.y + 8, 3);
        graphics.drawLine(at.x - 16, at.y + 8, at.x + 27, at.y, 3);
        break;
    case MarkMode::markO:
        // The palette is set at every step so that an O always blinks in green and blue;
        // the last ellipse of each step is colour 0, which the O keeps. Nothing but the clock
        // is waited for: no input is read and no dump is made.
        for (int step = 0; step < oBlinkSteps; ++step) {
            graphics.setBackgroundAndPalette(machine::keepSetting, 0);
            graphics.drawEllipse(centreX, centreY, markRadius, 1, oAspect);
            machine.waits.until(machine.host.now() + oBlinkHold);
            graphics.drawEllipse(centreX, centreY, markRadius, 0, oAspect);
            machine.waits.until(machine.host.now() + oBlinkHold);
        }
        break;
    case MarkMode::markHighlight:
        playTune(machine);
        graphics.setBackgroundAndPalette(machine::keepSetting, 1);
        graphics.drawEllipse(centreX, centreY, markRadius, 0, highlightAspect);
        break;
    }
}

void highlightLine(machine::Machine& machine, const GameStore& store, int line) {
    for (int k = 0; k < boxesPerLine; ++k) {
        const BoxPosition at = boxPosition(store.lineBox(line, k));
        drawMark(machine, at.row, at.column, at.board, MarkMode::markHighlight);
    }
}

} // namespace ttt3d
