// The computer's reply when the evaluation decided nothing: the opening rule, the block of
// the player's three, the weighted score of the open lines by level, or a random free box.
// Reads and writes only the GameStore and the random source; placing the O is the caller's.
#pragma once

#include "board/GameStore.h"
#include "opponent/RandomSource.h"

#include <cstdint>

namespace ttt3d {

// The whole percentage 0..99 of a generator value in [0, 1).
std::int16_t wholePercent(float fraction);

// A box number 1..64, taken or not; draws again for every value outside that range.
std::int16_t randomBox(RandomSource& random);

enum class MoveKind { takeBox, tie };

struct MoveChoice {
    MoveKind kind;
    std::int16_t box; // 1..64 for takeBox, 0 for tie
};

// Picks the computer's reply after an evaluation that decided nothing; blockLine and the line
// sums are as evaluateLines left them. Writes the box scores whenever it scores, but leaves
// placing the O to the caller. level is 1 (moderate) or 2 (hardest).
MoveChoice chooseMove(GameStore& store, std::int16_t turn, std::int16_t level,
                      std::int16_t blockLine, RandomSource& random);

} // namespace ttt3d
