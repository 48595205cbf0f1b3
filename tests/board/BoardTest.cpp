/*
 * Checks that boxNumber and boxPosition undo each other, first over all 64 positions, then against
 * fixed pairs, because a round trip alone would also accept a consistently wrong numbering.
 */
#include "board/Board.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace ttt3d {
namespace {

TEST(Board, RoundTripsEveryPositionOntoDistinctBoxes) {
    std::set<int> seen;
    for (std::int16_t board = 1; board <= 4; ++board) {
        for (std::int16_t column = 1; column <= 4; ++column) {
            for (std::int16_t row = 1; row <= 4; ++row) {
                const std::int16_t box = boxNumber(row, column, board);
                // Fatal checks, so a number outside 1..64 never reaches boxPosition.
                ASSERT_GE(box, 1);
                ASSERT_LE(box, 64);
                seen.insert(box);
                const BoxPosition position = boxPosition(box);
                EXPECT_EQ(position.row, row) << "box " << box;
                EXPECT_EQ(position.column, column) << "box " << box;
                EXPECT_EQ(position.board, board) << "box " << box;
            }
        }
    }
    // With the range checks above, 64 distinct values mean each number in 1..64 is used exactly
    // once; a duplicate would leave the set smaller.
    EXPECT_EQ(seen.size(), 64u);
}

// Boxes at the end of a board or column are where a plain floor of the quotient would slip
// onto the next board or column.
TEST(Board, KnownBoxesConvertBothWays) {
    // The pairs follow box = row + 4 * (column - 1) + 16 * (board - 1): row 2, column 2, board 3
    // gives 2 + 4 + 32 = 38.
    const struct {
        std::int16_t row, column, board, box;
    } cases[] = {{2, 3, 1, 10}, {1, 1, 1, 1}, {4, 4, 1, 16}, {1, 1, 2, 17}, {4, 4, 3, 48},
                 {2, 2, 3, 38}, {4, 1, 1, 4}, {1, 2, 1, 5},  {4, 4, 4, 64}};
    for (const auto& c : cases) {
        SCOPED_TRACE("box " + std::to_string(c.box));
        EXPECT_EQ(boxNumber(c.row, c.column, c.board), c.box);
        const BoxPosition position = boxPosition(c.box);
        EXPECT_EQ(position.row, c.row);
        EXPECT_EQ(position.column, c.column);
        EXPECT_EQ(position.board, c.board);
    }
}

} // namespace
} // namespace ttt3d
