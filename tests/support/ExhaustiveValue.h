// The exact value of a solver position by a search of the whole game tree, for tests of
// positions with few free boxes.
#pragma once

#include "solver/Lines.h"
#include "solver/Solver.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace ttt3d::solver {

// The exact value of a position for its side to move, by trying every move to the end: the
// first line ends the game, a full cube without one is a draw.
class Exhaustive {
public:
    explicit Exhaustive(const LineMasks& masks) : masks_(masks) {}

    Verdict value(const Position& position) {
        if (const auto known = memo_.find(position); known != memo_.end()) {
            return known->second;
        }
        const Side toMove = position.toMove();
        Verdict best = position.empty() == 0 ? Verdict::draw : Verdict::otherWins;
        for (BoxMask moves = position.empty(); moves != 0 && best != Verdict::moverWins;
             moves &= moves - 1) {
            const Position next = position.with(toMove, lowestBox(moves));
            const Verdict reply =
                holdsLine(masks_, next.marks(toMove)) ? Verdict::otherWins : value(next);
            if (reply == Verdict::otherWins) {
                best = Verdict::moverWins;
            } else if (reply == Verdict::draw) {
                best = Verdict::draw;
            }
        }
        memo_.emplace(position, best);
        return best;
    }

private:
    // The memo holds whole positions: a hash alone as the key lets two positions of the same
    // hash share a value.
    struct Hash {
        std::size_t operator()(const Position& position) const {
            std::uint64_t h = position.x * 0x9E3779B97F4A7C15ULL;
            h ^= (h >> 31) ^ position.o * 0xC2B2AE3D27D4EB4FULL;
            return static_cast<std::size_t>(h ^ (h >> 29));
        }
    };
    const LineMasks& masks_;
    std::unordered_map<Position, Verdict, Hash> memo_;
};

} // namespace ttt3d::solver
