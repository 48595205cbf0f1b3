// Late positions of random games for tests, played so that they look like real games.
#pragma once

#include "solver/Lines.h"
#include "solver/Position.h"

#include <bit>
#include <random>

namespace ttt3d::solver {

// A random game played until `freeBoxes` boxes are left, each side blocking the other's line
// and completing none of its own while it can (a side may still have been left no choice).
inline Position blockingGame(std::mt19937& random, const LineMasks& masks, int freeBoxes) {
    Position position;
    while (cubeBoxes - position.markCount() > freeBoxes) {
        const Side toMove = position.toMove();
        BoxMask safe = 0;
        for (BoxMask moves = position.empty(); moves != 0; moves &= moves - 1) {
            if (!holdsLine(masks, position.with(toMove, lowestBox(moves)).marks(toMove))) {
                safe |= moves & -moves;
            }
        }
        // A box that completes the other side's line, where there is one and it is safe.
        const BoxMask block =
            winningBoxes(masks, position.marks(otherSide(toMove)), position.marks(toMove)) & safe;
        const BoxMask choices = block != 0 ? block : safe != 0 ? safe : position.empty();
        BoxMask pick = choices;
        for (auto skip = random() % static_cast<unsigned>(std::popcount(choices)); skip > 0;
             --skip) {
            pick &= pick - 1;
        }
        position = position.with(toMove, lowestBox(pick));
    }
    return position;
}

} // namespace ttt3d::solver
