/*
 * Works out the cursor's visibility, box and colour from the screen state alone; the box and the
 * text colour use the same clamped cell.
 */
#include "frontend/picture/CursorShape.h"

#include "machine/ScreenImage.h"

#include <algorithm>

namespace ttt3d::frontend {

namespace {

// The cursor is the underline of its cell, as the colour adapter drew it by default.
constexpr int cursorTopLine = 6;

struct Cell {
    int column;
    int row;
};

// The state counts columns and rows from 1; clamping before the subtraction yields a valid
// zero-based cell even for a position off the screen.
Cell cursorCell(const machine::ScreenState& screen) {
    return {std::clamp(screen.cursorColumn, 1, screen.columns()) - 1,
            std::clamp(screen.cursorRow, 1, machine::screenRows) - 1};
}

} // namespace

bool cursorWanted(const machine::ScreenState& screen) {
    return screen.readingInput && screen.cursorVisible;
}

PixelBox cursorBox(const machine::ScreenState& screen) {
    const Cell cell = cursorCell(screen);
    return {cell.column * machine::cellSize, cell.row * machine::cellSize + cursorTopLine,
            machine::cellSize, machine::cellSize - cursorTopLine};
}

std::uint32_t cursorColour(const machine::ScreenState& screen) {
    if (screen.mode == machine::ScreenMode::text) {
        const Cell cell = cursorCell(screen);
        // The mask keeps the low four bits, so the colour index stays within 0 to 15.
        return machine::adapterColours
            [screen.textCells[cell.row * machine::textColumns + cell.column].foreground & 15];
    }
    return machine::adapterColours[machine::shownColour(screen, 3)];
}

} // namespace ttt3d::frontend
