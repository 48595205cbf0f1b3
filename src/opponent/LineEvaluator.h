// The computer's look at the cube after each move of the player: every line summed, and
// whether a line decides the game (the player's four, or the computer's three with a free
// box) or holds three X's that the reply has to block. Reads and writes only the GameStore.
#pragma once

#include "board/GameStore.h"

#include <cstdint>

namespace ttt3d {

enum class LineVerdict { noDecision, playerCompleted, computerCanComplete };

struct LineEvaluation {
    LineVerdict verdict;
    std::int16_t winningLine; // 0 unless a line decided the game
    std::int16_t blockLine;   // 0, or the highest line holding three X's and a free box
    std::int16_t chosenBox;   // the completing box when the computer can complete, else 0
};

// Recomputes the line sums after the player's move and reports whether a line decides the
// game. The computer's completing O is left to the caller to place.
LineEvaluation evaluateLines(GameStore& store, std::int16_t turn);

} // namespace ttt3d
