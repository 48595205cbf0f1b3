// Where the screen stands in the terminal and how large: the text screen's 80x25 cells, the
// graphics screen as an image at the largest whole scale that fits or as symbols over the
// graphics screen's 40x25 text cells each over a whole rectangle of cells. Plain computation
// over the terminal's size.
#pragma once

#include "frontend/terminal/TerminalFrontEnd.h"
#include "frontend/terminal/private/Pictures.h"

namespace ttt3d::terminal {

// The terminal's size: its cells, and the pixels of one cell (as it tells them, else a
// common guess).
struct TerminalSize {
    int columns = 80;
    int rows = 24;
    int cellWidth = 0;
    int cellHeight = 0;

    bool operator==(const TerminalSize&) const = default;
};

// A cell's pixels when the terminal does not tell them.
inline constexpr int guessedCellWidth = 8;
inline constexpr int guessedCellHeight = 16;

// What a real terminal has: cells of 2 to 512 pixels a side, and at most 1024 x 512 of them.
// A cell size beyond is no answer, for which the guess stands in; of a terminal larger the
// screen takes that many cells from the top left.
inline constexpr int smallestCellPixels = 2;
inline constexpr int largestCellPixels = 512;
inline constexpr int largestColumns = 1024;
inline constexpr int largestRows = 512;

// Whether a cell of `width` x `height` pixels is one that a real terminal has.
inline bool realCellSize(int width, int height) {
    return width >= smallestCellPixels && width <= largestCellPixels &&
           height >= smallestCellPixels && height <= largestCellPixels;
}

// How the graphics screen is drawn, once `auto` is decided.
enum class Drawing { kitty, sixel, symbols };

struct ScreenLayout {
    // False when the terminal is smaller than the text screen: nothing is drawn but the line
    // that says what it needs.
    bool fits = false;
    // The text screen's top left cell, counted from 1.
    int textLeft = 1;
    int textTop = 1;
    // The graphics screen's top left cell and its size in cells; for images, their scale.
    int pictureLeft = 1;
    int pictureTop = 1;
    ImageLayout picture;
    // Symbols: the terminal's cells over each of the graphics screen's text cells, across and
    // down (the picture's columns and rows are 40 and 25 times them).
    int gridCellColumns = 0;
    int gridCellRows = 0;
    // The picture as it shows, in pixels, and the pixels of one cell.
    int shownWidth = 0;
    int shownHeight = 0;
    int cellWidth = guessedCellWidth;
    int cellHeight = guessedCellHeight;
};

// The layout in a terminal of `size`, as much of it as a real terminal has (realCellSize,
// largestColumns, largestRows).
ScreenLayout layoutScreen(const TerminalSize& size, Drawing drawing);

// The terminal's cell (column, row, counted from 1) over the graphics screen's text cell
// (column, row, counted from 1): its lower edge, where the typing cursor stands.
void pictureCell(const ScreenLayout& layout, int column, int row, int& terminalColumn,
                 int& terminalRow);

} // namespace ttt3d::terminal
