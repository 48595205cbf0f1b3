// The per-game store: the Board, the line table, the line sums and the box scores in one
// block of 16-bit cells, each reached by its accessor, which checks the index in debug builds.
#pragma once

#include "board/Board.h"

#include <array>
#include <cassert>
#include <cstdint>

namespace ttt3d {

inline constexpr int lineCount = 76;
inline constexpr int boxesPerLine = 4;
inline constexpr int gameStoreSize = 515;

// All per-game tables share one block of 16-bit cells so that a game start can wipe them in
// one sweep. Index 0 and the gaps around the line sums are never used.
struct GameStore {
    std::array<std::int16_t, gameStoreSize> cells{};

    std::int16_t& board(int box) { return cells[boardIndex(box)]; }
    const std::int16_t& board(int box) const { return cells[boardIndex(box)]; }

    std::int16_t& lineBox(int line, int k) { return cells[lineBoxIndex(line, k)]; }
    const std::int16_t& lineBox(int line, int k) const { return cells[lineBoxIndex(line, k)]; }

    std::int16_t& lineSum(int line) { return cells[lineSumIndex(line)]; }
    const std::int16_t& lineSum(int line) const { return cells[lineSumIndex(line)]; }

    std::int16_t& boxScore(int box) { return cells[boxScoreIndex(box)]; }
    const std::int16_t& boxScore(int box) const { return cells[boxScoreIndex(box)]; }

    // Also erases the line table, which therefore has to be built again afterwards.
    void clear() {
        for (int i = 1; i < gameStoreSize; ++i) {
            cells[i] = 0;
        }
    }

    static std::size_t boardIndex(int box) {
        assert(box >= 1 && box <= boxCount);
        return static_cast<std::size_t>(box);
    }
    static std::size_t lineBoxIndex(int line, int k) {
        assert(line >= 1 && line <= lineCount && k >= 0 && k < boxesPerLine);
        return static_cast<std::size_t>(61 + 4 * line + k);
    }
    static std::size_t lineSumIndex(int line) {
        assert(line >= 1 && line <= lineCount);
        return static_cast<std::size_t>(370 + line);
    }
    static std::size_t boxScoreIndex(int box) {
        assert(box >= 1 && box <= boxCount);
        return static_cast<std::size_t>(450 + box);
    }
};

// The first box of the line, in the line's own order, that nobody has taken; 0 if none.
inline std::int16_t firstEmptyBox(const GameStore& store, int line) {
    for (int k = 0; k < boxesPerLine; ++k) {
        const std::int16_t box = store.lineBox(line, k);
        if (store.board(box) == emptyBox) {
            return box;
        }
    }
    return 0;
}

} // namespace ttt3d
