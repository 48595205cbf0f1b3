// Proofs that a side cannot complete a line whatever it does: strategies for the other side,
// the defender, that need no search. Each holds in the game where the defender never wins, so
// it holds the more where a line of the defender's ends the game first.
#pragma once

#include "solver/Lines.h"
#include "solver/Position.h"

namespace ttt3d::solver {

// Whether a pairing blocks the attacker: disjoint pairs of free boxes such that every line
// still open to the attacker (none of the defender's boxes on it) holds both boxes of one pair.
// The defender answers each attacker move in a pair with the pair's other box, and moves
// anywhere else, so the attacker never takes both boxes of a pair, and so never a whole line.
// That holds whichever side is to move: a move of the defender's first only adds a mark.
// A pairing takes two free boxes of each open line, none of them another line's.
inline constexpr int pairedBoxesPerLine = 2;

bool pairingBlocks(const LineMasks& masks, BoxMask attacker, BoxMask defender);

// Whether the potential of the attacker's open lines, each counting 2^-(its free boxes), is
// below 1/2 with the attacker to move, or below 1 with the defender to move: the defender then
// takes the free box of the greatest potential each time, and keeps the potential below 1,
// which a completed line alone would reach (the Erdős–Selfridge criterion).
// Each open line counts at least 1/16, so a potential below 1 counts at most 15 lines.
inline constexpr int potentialMostLines = 15;

bool potentialBlocks(const LineMasks& masks, BoxMask attacker, BoxMask defender,
                     bool attackerToMove);

} // namespace ttt3d::solver
