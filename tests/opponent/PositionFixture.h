#pragma once

#include "board/GameStore.h"
#include "board/LineTable.h"
#include "opponent/RandomSource.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace ttt3d {

// A game as it stands after the game start: an empty board, a built line table and the
// generator seeded the way the program seeds it.
class PositionFixture : public testing::Test {
protected:
    PositionFixture() { startGame(); }

    // Back to the game start, for the next case of a table.
    void startGame() {
        store.clear();
        buildLineTable(store);
        random = RandomSource{};
        random.seedRandom(12);
    }

    void placeX(std::initializer_list<int> boxes) { place(boxes, playerMark); }
    void placeO(std::initializer_list<int> boxes) { place(boxes, computerMark); }

    void fillLineSums(std::int16_t value) {
        for (int line = 1; line <= lineCount; ++line) {
            store.lineSum(line) = value;
        }
    }

    std::int16_t sumOfLine(int line) const {
        int sum = 0;
        for (int k = 0; k < boxesPerLine; ++k) {
            sum += store.board(store.lineBox(line, k));
        }
        return static_cast<std::int16_t>(sum);
    }

    GameStore store;
    RandomSource random;

private:
    void place(std::initializer_list<int> boxes, std::int16_t mark) {
        for (const int box : boxes) {
            store.board(box) = mark;
        }
    }
};

} // namespace ttt3d
