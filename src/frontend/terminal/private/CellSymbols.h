// The symbol that draws one terminal cell of the graphics screen: of the characters that the
// terminal's font is sure to hold, the one that, in two of the screen's four colours, gets
// the most of the cell's pixels right. Plain computation: a thin line of the boards keeps its
// cell as a line, at its height, where a character has one there.
#pragma once

#include <array>
#include <cstdint>

namespace ttt3d::terminal {

// The characters a terminal shows: Unicode's blocks, quadrants, eighths and box lines (a
// terminal of UTF-8); the few blocks and lines of the PC's character set that the Linux
// console's fonts hold; or ASCII alone (a locale that is not UTF-8).
enum class Repertoire : std::uint8_t { unicode, console, ascii };

// A terminal cell's pixels as 8x8 samples, row by row, each a colour index 0..3.
inline constexpr int symbolSamples = 8;
using CellSamples = std::array<std::uint8_t, symbolSamples * symbolSamples>;

struct SymbolChoice {
    char32_t symbol = U' ';
    int foreground = 0; // colour indices 0..3; a blank's foreground is its background
    int background = 0;
};

SymbolChoice chooseSymbol(const CellSamples& samples, Repertoire repertoire);

} // namespace ttt3d::terminal
