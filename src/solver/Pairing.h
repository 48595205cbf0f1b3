// A proof that a side cannot complete a line whatever it does: a strategy for the other side,
// the defender, that needs no search. It holds in the game where the defender never wins, so
// it holds the more where a line of the defender's ends the game first.
#pragma once

#include "solver/Lines.h"
#include "solver/Position.h"

namespace ttt3d::solver {

// A pairing takes two free boxes of each open line, none of them another line's.
inline constexpr int pairedBoxesPerLine = 2;

// Whether a pairing blocks the attacker: disjoint pairs of free boxes such that every line
// still open to the attacker (none of the defender's boxes on it) holds both boxes of one pair.
// The defender answers each attacker move in a pair with the pair's other box, and moves
// anywhere else, so the attacker never takes both boxes of a pair, and so never a whole line.
// That holds whichever side is to move: a move of the defender's first only adds a mark.
bool pairingBlocks(const LineMasks& masks, BoxMask attacker, BoxMask defender);

} // namespace ttt3d::solver
