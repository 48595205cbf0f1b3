// The 76 winning lines: 16 rows, 16 columns and 8 diagonals on the four boards, 16 columns
// straight through the boards and 20 diagonals across them, numbered 1..76, each as its four
// boxes. The table is built into the GameStore at every game start.
#pragma once

#include "board/GameStore.h"

#include <array>
#include <cstdint>

namespace ttt3d {

// The box lists of lines 1-10 (board 1) followed by those of lines 57-76 (the diagonals that
// cross the boards). Every other line is a shifted copy produced by buildLineTable. The line
// numbers and the order within each line decide tie-breaks, so neither may be rearranged.
inline constexpr std::array<std::int16_t, 120> lineData{
    1, 2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 1,  5,  9,  13, 2,  6,  10, 14,
    3, 7,  11, 15, 4,  8,  12, 16, 1,  6,  11, 16, 4,  7,  10, 13, 1,  22, 43, 64, 5,  22, 39, 56,
    9, 26, 43, 60, 13, 26, 39, 52, 2,  22, 42, 62, 14, 26, 38, 50, 3,  23, 43, 63, 15, 27, 39, 51,
    4, 23, 42, 61, 8,  23, 38, 53, 12, 27, 42, 57, 16, 27, 38, 49, 1,  21, 41, 61, 1,  18, 35, 52,
    4, 19, 34, 49, 4,  24, 44, 64, 13, 25, 37, 49, 13, 30, 47, 64, 16, 31, 46, 61, 16, 28, 40, 52,
};

// Fills the line table of the store; touches nothing else in it.
void buildLineTable(GameStore& store);

} // namespace ttt3d
