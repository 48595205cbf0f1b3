// Solver positions for tests, written as the boxes (1..64) each side holds.
#pragma once

#include "solver/Position.h"

#include <initializer_list>

namespace ttt3d::solver {

inline Position at(std::initializer_list<int> xBoxes, std::initializer_list<int> oBoxes) {
    Position position;
    for (const int box : xBoxes) {
        position.x |= boxBit(box);
    }
    for (const int box : oBoxes) {
        position.o |= boxBit(box);
    }
    return position;
}

} // namespace ttt3d::solver
