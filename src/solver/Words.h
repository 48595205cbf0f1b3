// The coach's answers in words: a box as the player types it, a position's value as the
// review and the hint say it.
#pragma once

#include "solver/Position.h"
#include "solver/Solver.h"

#include <string>

namespace ttt3d::solver {

// "231": row, column and board of box 1..64.
std::string boxDigits(int box);

// "X" or "O".
std::string_view sideName(Side side);

// The value of a position whose side to move is `toMove`: "X wins", "O wins", "draw" or
// "unknown", the winner's move in brackets when the winner is to move ("X wins (233)").
std::string valueWords(const Answer& answer, Side toMove);

// The hint's line: "Hint: X wins (233)", "Hint: draw, 233 keeps it", "Hint: O wins, 233
// holds out longest" or "Hint: not known"; without the box where there is no move to make.
std::string hintWords(const Answer& answer, Side toMove);

} // namespace ttt3d::solver
