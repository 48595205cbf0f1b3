// The graphics screen as symbols: each of its 40x25 text cells over a whole rectangle of the
// terminal's cells. A cell that holds a character is that character in its colours, and a
// line of text is written compactly from its first cell, so that what the terminal holds of
// it reads as its words; a mark on the boards is its letter at the box's centre; every other
// cell is the symbols that draw its pixels (without the marks) best. Plain computation.
#pragma once

#include "frontend/terminal/private/CellGrid.h"
#include "frontend/terminal/private/CellSymbols.h"
#include "frontend/terminal/private/ScreenMarks.h"
#include "machine/ScreenState.h"

#include <array>
#include <cstdint>
#include <vector>

namespace ttt3d::terminal {

// Words of a line stay one run of text across at most this many blank cells; a wider gap (as
// between the boards' labels) starts a run of its own where its first character stands.
inline constexpr int widestGapInText = 2;

class GraphicsCells {
public:
    // Makes `grid` show the graphics screen of `screen`, each text cell over `cellColumns` x
    // `cellRows` of the grid's cells, in symbols of `repertoire`. Only the text cells whose
    // pixels or colours changed since the last call are looked at again; false when none did
    // (`grid` is as it was).
    bool update(const machine::ScreenState& screen, int cellColumns, int cellRows,
                Repertoire repertoire, CellGrid& grid);
    // The grid's cell, counted from 0, where the typing cursor at the text cell (`column`,
    // `row`), counted from 1, stands: after a run of text, where its next character goes.
    void cursorCell(int column, int row, int& gridColumn, int& gridRow) const;

private:
    static constexpr int cellCount = machine::gridColumns * machine::screenRows;

    struct TextCellShown {
        bool text = false; // a character (a blank too), not a drawing
        char character = ' ';
        std::uint32_t foreground = 0;
        std::uint32_t background = 0;
    };

    void drawCell(const raster::Plane& pixels, int column, int row, Cell* out) const;
    // Draws the thin slanted lines that cross the middle of the text cell as diagonals.
    void drawSlants(const raster::Plane& pixels, int column, int row, Cell* out) const;
    void layRow(int row, CellGrid& grid);
    // Looks for the marks again wherever `redo` has a cell, and adds to it the cells of the
    // marks that came or went.
    void findMarks(std::array<bool, cellCount>& redo);
    void showMark(const ScreenMark& mark, CellGrid& grid) const;

    int cellColumns_ = 0;
    int cellRows_ = 0;
    Repertoire repertoire_ = Repertoire::unicode;
    bool known_ = false;
    raster::Plane pixels_{};
    // The screen with its marks painted over, as its cells are drawn.
    raster::Canvas cleaned_{};
    std::vector<ScreenMark> marks_;
    // The places a mark has been looked for in this update, a byte each pixel.
    std::vector<std::uint8_t> tried_ = std::vector<std::uint8_t>(
        static_cast<std::size_t>(raster::screenWidth * raster::screenHeight));
    std::array<std::uint32_t, 4> colours_{};
    std::array<TextCellShown, cellCount> cells_{};
    // Each text cell's symbols, cellColumns_ x cellRows_ of them, row by row.
    std::vector<Cell> symbols_;
    // Where a character of a run of text stands in its row of the grid; -1 outside runs.
    std::array<int, cellCount> textColumn_{};
};

} // namespace ttt3d::terminal
