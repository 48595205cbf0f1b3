// A win by threes alone: the attacker makes a three with the fourth box free at every move, so
// the defender's every reply is the one block, until a move makes two threes at once. Found by a
// small search of the attacker's threes; kept as the attacker's moves and the defender's
// blocks, so that a position a defender's move away can be checked against it at little cost.
#pragma once

#include "solver/Lines.h"
#include "solver/Position.h"

#include <array>

namespace ttt3d::solver {

// The most moves of the attacker's a sequence holds: a three takes a box of the attacker's and
// one of the defender's, so no sequence in a cube is longer than half its boxes.
inline constexpr int longestThreatSequence = cubeBoxes / 2;

struct ThreatSequence {
    std::array<std::int8_t, longestThreatSequence> moves{}; // the attacker's boxes, in order
    // After each move, the box that completes its three (the defender's block), or the boxes
    // of the two threes after the last move.
    std::array<BoxMask, longestThreatSequence> threats{};
    int count = 0;
};

// Whether the attacker, to move, wins by threes alone, found within `budget` positions of the
// search; `sequence` is the win where there is one. Neither side has a box that completes a line
// here; `makers` holds every free box that makes a three of the attacker's.
bool findThreatSequence(const LineMasks& masks, BoxMask attacker, BoxMask defender, BoxMask makers,
                        int budget, ThreatSequence& sequence);

// The boxes where a move of the defender's may change what the sequence found here does: its
// moves and its threats' boxes, the boxes of each line on which the defender's blocks may make
// a three of its own, and `defenderMakers`, the boxes that make one at once. After a move of the
// defender's off them all, the sequence still wins.
BoxMask threatZone(const LineMasks& masks, BoxMask attacker, BoxMask defender,
                   BoxMask defenderMakers, const ThreatSequence& sequence);

// Whether the sequence, played on after the defender took `taken` (which completed no line),
// still wins: each move free and making a three, the defender's every reply forced, and no
// three of the defender's left unblocked.
bool sequenceStillWins(const LineMasks& masks, BoxMask attacker, BoxMask defender, int taken,
                       const ThreatSequence& sequence);

} // namespace ttt3d::solver
