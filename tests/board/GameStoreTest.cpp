#include "board/GameStore.h"

#include <gtest/gtest.h>

namespace ttt3d {
namespace {

std::ptrdiff_t indexOf(const GameStore& store, const std::int16_t& cell) {
    return &cell - store.cells.data();
}

// Other parts of the game address the store by these indices, so the layout is fixed.
TEST(GameStore, PlacesEachTableAtItsIndices) {
    GameStore store;
    EXPECT_EQ(indexOf(store, store.board(1)), 1);
    EXPECT_EQ(indexOf(store, store.board(64)), 64);
    EXPECT_EQ(indexOf(store, store.lineBox(1, 0)), 65);
    EXPECT_EQ(indexOf(store, store.lineBox(2, 1)), 70);
    EXPECT_EQ(indexOf(store, store.lineBox(76, 3)), 368);
    EXPECT_EQ(indexOf(store, store.lineSum(1)), 371);
    EXPECT_EQ(indexOf(store, store.lineSum(76)), 446);
    EXPECT_EQ(indexOf(store, store.boxScore(1)), 451);
    EXPECT_EQ(indexOf(store, store.boxScore(64)), 514);

    const GameStore& view = store;
    EXPECT_EQ(&view.lineBox(40, 2), &store.lineBox(40, 2));
}

TEST(GameStore, ClearZeroesEverythingButTheUnusedFirstCell) {
    GameStore store;
    store.cells.fill(9);
    store.clear();
    EXPECT_EQ(store.cells[0], 9);
    for (std::size_t i = 1; i < store.cells.size(); ++i) {
        ASSERT_EQ(store.cells[i], 0) << "index " << i;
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
