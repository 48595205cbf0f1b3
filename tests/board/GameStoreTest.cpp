#include "board/GameStore.h"

#include <gtest/gtest.h>

namespace ttt3d {
namespace {

// Every cell of every table, through its accessor, given a value of its own.
void markEveryCell(GameStore& store) {
    std::int16_t value = 1;
    for (int box = 1; box <= boxCount; ++box) {
        store.board(box) = value++;
        store.boxScore(box) = value++;
    }
    for (int line = 1; line <= lineCount; ++line) {
        store.lineSum(line) = value++;
        for (int k = 0; k < boxesPerLine; ++k) {
            store.lineBox(line, k) = value++;
        }
    }
}

// The board, the line table, the sums and the scores are written in turn all through a game:
// no write to one may show in another.
TEST(GameStore, EveryTableKeepsWhatIsWrittenToIt) {
    GameStore store;
    markEveryCell(store);
    const GameStore& view = store;
    std::int16_t value = 1;
    for (int box = 1; box <= boxCount; ++box) {
        EXPECT_EQ(view.board(box), value++) << "box " << box;
        EXPECT_EQ(view.boxScore(box), value++) << "score of box " << box;
    }
    for (int line = 1; line <= lineCount; ++line) {
        EXPECT_EQ(view.lineSum(line), value++) << "sum of line " << line;
        for (int k = 0; k < boxesPerLine; ++k) {
            EXPECT_EQ(view.lineBox(line, k), value++) << "line " << line << ", box " << k;
        }
    }
}

// A game starts from clear(): every box empty, no sums, no scores, and no line table left.
TEST(GameStore, ClearEmptiesEveryTable) {
    GameStore store;
    markEveryCell(store);
    store.clear();
    for (int box = 1; box <= boxCount; ++box) {
        EXPECT_EQ(store.board(box), emptyBox) << "box " << box;
        EXPECT_EQ(store.boxScore(box), 0) << "score of box " << box;
    }
    for (int line = 1; line <= lineCount; ++line) {
        EXPECT_EQ(store.lineSum(line), 0) << "sum of line " << line;
        for (int k = 0; k < boxesPerLine; ++k) {
            EXPECT_EQ(store.lineBox(line, k), 0) << "line " << line << ", box " << k;
        }
    }
}

TEST(GameStore, FirstEmptyBoxFollowsTheLineOrder) {
    GameStore store;
    // A line listed against box-number order shows whether the line's own order is used.
    store.lineBox(1, 0) = 13;
    store.lineBox(1, 1) = 10;
    store.lineBox(1, 2) = 7;
    store.lineBox(1, 3) = 4;
    EXPECT_EQ(firstEmptyBox(store, 1), 13);
    store.board(13) = playerMark;
    store.board(10) = computerMark;
    EXPECT_EQ(firstEmptyBox(store, 1), 7);
    store.board(7) = playerMark;
    store.board(4) = computerMark;
    EXPECT_EQ(firstEmptyBox(store, 1), 0);
}

} // namespace
} // namespace ttt3d
