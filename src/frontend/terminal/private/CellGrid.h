// The terminal's character cells as the front end draws them, and the bytes that change what
// a terminal shows from one grid to the next: only the cells that differ are sent. Plain
// computation.
#pragma once

#include "machine/ScreenState.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ttt3d::terminal {

enum class Blink : std::uint8_t { steady, blinking };

struct Cell {
    char32_t symbol = U' ';
    std::uint32_t foreground = 0xAAAAAA; // 0xRRGGBB
    std::uint32_t background = 0x000000;
    Blink blink = Blink::steady;

    bool operator==(const Cell&) const = default;
};

// The colours a terminal shows: 24-bit, the 256 of xterm, or the 16 of ANSI.
enum class Colours : std::uint8_t { direct, indexed256, indexed16 };

// A rectangle of cells, row by row.
struct CellGrid {
    int columns = 0;
    int rows = 0;
    std::vector<Cell> cells;

    void resize(int columnCount, int rowCount);
    Cell& at(int column, int row) {
        return cells[static_cast<std::size_t>(row * columns + column)];
    }
    const Cell& at(int column, int row) const {
        return cells[static_cast<std::size_t>(row * columns + column)];
    }
};

// The text screen's 80x25 cells in their adapter colours; a character the machine's font
// has no glyph for shows as a blank.
void textScreenCells(const machine::ScreenState& screen, CellGrid& grid);

// Appends to `out` the bytes that make the terminal show `wanted` with its top left corner
// at the terminal's cell (left, top), counted from 1, where it shows `shown` now; `shown`
// becomes `wanted`. A `shown` of another size counts as unknown: every cell is sent. The
// colours are left set as the last cell's.
void paintChanges(const CellGrid& wanted, CellGrid& shown, Colours colours, int left, int top,
                  std::string& out);

// The SGR parameters that select the colour in the terminal's colours.
enum class Layer : std::uint8_t { foreground, background };
void appendColour(std::uint32_t rgb, Layer layer, Colours colours, std::string& out);

} // namespace ttt3d::terminal
