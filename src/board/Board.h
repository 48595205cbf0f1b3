// The 64 boxes of the cube: what a box can hold, and how a box number and its row, column
// and board turn into one another. Pure arithmetic; the game's state lives in GameStore.
#pragma once

#include <cstdint>

namespace ttt3d {

// Cell values are chosen so that a line sum tells both counts at once: sum mod 5 is the
// number of X's, sum div 5 the number of O's.
inline constexpr std::int16_t emptyBox = 0, playerMark = 1, computerMark = 5;

inline constexpr int boxCount = 64;

struct BoxPosition {
    std::int16_t row, column, board; // each 1..4
};

// Boxes 1..16 are board 1, 17..32 board 2, and so on; within a board the row changes fastest.
std::int16_t boxNumber(std::int16_t row, std::int16_t column, std::int16_t board);
BoxPosition boxPosition(std::int16_t box);

} // namespace ttt3d
