#include "board/Board.h"

#include <gtest/gtest.h>

#include <set>

namespace ttt3d {
namespace {

TEST(BoxNumbering, RoundTripsEveryPositionOntoDistinctBoxes) {
    std::set<int> seen;
    for (std::int16_t board = 1; board <= 4; ++board) {
        for (std::int16_t column = 1; column <= 4; ++column) {
            for (std::int16_t row = 1; row <= 4; ++row) {
                const std::int16_t box = boxNumber(row, column, board);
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
    EXPECT_EQ(seen.size(), 64u);
}

struct NumberingCase {
    std::int16_t row, column, board, box;
};

class BoxNumberingCases : public testing::TestWithParam<NumberingCase> {};

// Boxes at the end of a board or column are where a plain floor of the quotient would slip
// onto the next board or column.
TEST_P(BoxNumberingCases, ConvertBothWays) {
    const NumberingCase c = GetParam();
    EXPECT_EQ(boxNumber(c.row, c.column, c.board), c.box);
    const BoxPosition position = boxPosition(c.box);
    EXPECT_EQ(position.row, c.row);
    EXPECT_EQ(position.column, c.column);
    EXPECT_EQ(position.board, c.board);
}

INSTANTIATE_TEST_SUITE_P(KnownBoxes, BoxNumberingCases,
                         testing::Values(NumberingCase{2, 3, 1, 10}, NumberingCase{1, 1, 1, 1},
                                         NumberingCase{4, 4, 1, 16}, NumberingCase{1, 1, 2, 17},
                                         NumberingCase{4, 4, 3, 48}, NumberingCase{2, 2, 3, 38},
                                         NumberingCase{4, 1, 1, 4}, NumberingCase{1, 2, 1, 5},
                                         NumberingCase{4, 4, 4, 64}));

} // namespace
} // namespace ttt3d
