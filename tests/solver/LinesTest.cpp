#include "solver/Lines.h"

#include <gtest/gtest.h>

namespace ttt3d::solver {
namespace {

TEST(Lines, CountTheLinesThroughABoxThatTheOtherSideHasNotClosed) {
    const LineMasks masks = buildLineMasks();
    // Box 1 is a corner: its row 1 2 3 4, column 1 5 9 13, pillar 1 17 33 49 and four diagonals.
    EXPECT_EQ(openLinesThrough(masks, 1, 0), mostLinesThroughBox);
    EXPECT_EQ(openLinesThrough(masks, 1, boxBit(2)), mostLinesThroughBox - 1);
    // Box 2 is on an edge of the cube: four lines, and box 1 closes only its row.
    EXPECT_EQ(openLinesThrough(masks, 2, boxBit(1) | boxBit(64)), 3);
    // The other side's box on each line through box 1 but the row.
    EXPECT_EQ(
        openLinesThrough(masks, 1,
                         boxBit(5) | boxBit(17) | boxBit(6) | boxBit(18) | boxBit(21) | boxBit(22)),
        1);
}

} // namespace
} // namespace ttt3d::solver
