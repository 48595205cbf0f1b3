#include "board/LineTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>

namespace ttt3d {
namespace {

using LineBoxes = std::array<std::int16_t, 4>;

LineBoxes boxesOf(const GameStore& store, int line) {
    return {store.lineBox(line, 0), store.lineBox(line, 1), store.lineBox(line, 2),
            store.lineBox(line, 3)};
}

class LineTable : public testing::Test {
protected:
    void SetUp() override { buildLineTable(store); }
    GameStore store;
};

// Four boxes form a line of the cube when each coordinate either stays put or steps by one in
// the same direction from box to box.
TEST_F(LineTable, EveryLineIsAStraightLineOfFourDistinctBoxes) {
    for (int line = 1; line <= lineCount; ++line) {
        const LineBoxes boxes = boxesOf(store, line);
        std::array<BoxPosition, 4> at{};
        for (int k = 0; k < 4; ++k) {
            ASSERT_GE(boxes[k], 1) << "line " << line;
            ASSERT_LE(boxes[k], 64) << "line " << line;
            at[k] = boxPosition(boxes[k]);
        }
        const int dRow = at[1].row - at[0].row;
        const int dColumn = at[1].column - at[0].column;
        const int dBoard = at[1].board - at[0].board;
        EXPECT_TRUE(std::abs(dRow) <= 1 && std::abs(dColumn) <= 1 && std::abs(dBoard) <= 1 &&
                    (dRow != 0 || dColumn != 0 || dBoard != 0))
            << "line " << line;
        for (int k = 1; k < 4; ++k) {
            EXPECT_EQ(at[k].row - at[k - 1].row, dRow) << "line " << line;
            EXPECT_EQ(at[k].column - at[k - 1].column, dColumn) << "line " << line;
            EXPECT_EQ(at[k].board - at[k - 1].board, dBoard) << "line " << line;
        }
        // Lines that cross the boards are walked from the top board down.
        EXPECT_GE(dBoard, 0) << "line " << line;
    }
}

// The cube has exactly 76 straight lines, so 76 distinct valid ones are all of them.
TEST_F(LineTable, NoLineAppearsTwice) {
    std::set<LineBoxes> distinct;
    for (int line = 1; line <= lineCount; ++line) {
        LineBoxes boxes = boxesOf(store, line);
        std::sort(boxes.begin(), boxes.end());
        distinct.insert(boxes);
    }
    EXPECT_EQ(distinct.size(), 76u);
}

TEST_F(LineTable, CornersAndInnerBoxesLieOnSevenLinesAllOthersOnFour) {
    std::array<int, 65> linesThrough{};
    for (int line = 1; line <= lineCount; ++line) {
        for (int k = 0; k < 4; ++k) {
            ++linesThrough[store.lineBox(line, k)];
        }
    }
    const std::set<int> busy{1, 4, 13, 16, 49, 52, 61, 64, 22, 23, 26, 27, 38, 39, 42, 43};
    for (int box = 1; box <= 64; ++box) {
        EXPECT_EQ(linesThrough[box], busy.count(box) != 0 ? 7 : 4) << "box " << box;
    }
}

struct KnownLine {
    int line;
    LineBoxes boxes;
};

// Line numbers and the order inside a line decide tie-breaks and the highlighted line, so a
// sample from every part of the table is pinned down: the built-in lines at both ends, the
// copies on the lower boards, the lines straight through the boards and the cube diagonals.
TEST_F(LineTable, KnownLinesHaveTheirNumberAndOrder) {
    const KnownLine known[] = {
        {1, {1, 2, 3, 4}},      {5, {1, 5, 9, 13}},     {9, {1, 6, 11, 16}},
        {10, {4, 7, 10, 13}},   {11, {17, 18, 19, 20}}, {20, {20, 23, 26, 29}},
        {29, {33, 38, 43, 48}}, {40, {52, 55, 58, 61}}, {41, {1, 17, 33, 49}},
        {56, {16, 32, 48, 64}}, {57, {1, 22, 43, 64}},  {60, {13, 26, 39, 52}},
        {62, {14, 26, 38, 50}}, {65, {4, 23, 42, 61}},  {68, {16, 27, 38, 49}},
        {69, {1, 21, 41, 61}},  {73, {13, 25, 37, 49}}, {76, {16, 28, 40, 52}},
    };
    for (const KnownLine& expected : known) {
        EXPECT_EQ(boxesOf(store, expected.line), expected.boxes) << "line " << expected.line;
    }
}

// The line table is built behind "One moment.." of every game: whatever the board, the sums
// and the scores hold then stays.
TEST_F(LineTable, LeavesTheOtherTablesAsTheyAre) {
    GameStore marked;
    for (int box = 1; box <= boxCount; ++box) {
        marked.board(box) = static_cast<std::int16_t>(box % 2 == 0 ? playerMark : computerMark);
        marked.boxScore(box) = static_cast<std::int16_t>(-box);
    }
    for (int line = 1; line <= lineCount; ++line) {
        marked.lineSum(line) = static_cast<std::int16_t>(100 + line);
    }
    const GameStore before = marked;
    buildLineTable(marked);
    for (int box = 1; box <= boxCount; ++box) {
        EXPECT_EQ(marked.board(box), before.board(box)) << "box " << box;
        EXPECT_EQ(marked.boxScore(box), before.boxScore(box)) << "score of box " << box;
    }
    for (int line = 1; line <= lineCount; ++line) {
        EXPECT_EQ(marked.lineSum(line), before.lineSum(line)) << "sum of line " << line;
        EXPECT_EQ(boxesOf(marked, line), boxesOf(store, line)) << "line " << line;
    }
}

TEST_F(LineTable, RebuildingGivesTheSameTable) {
    const GameStore first = store;
    buildLineTable(store);
    EXPECT_EQ(store.cells, first.cells);

    store.board(5) = playerMark;
    store.clear();
    buildLineTable(store);
    EXPECT_EQ(store.cells, first.cells);
}

} // namespace
} // namespace ttt3d
