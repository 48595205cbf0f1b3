// A position of the cube as two 64-bit masks, one a side: bit box-1 stands for box 1..64 in
// the board's numbering. X moves first, so X is to move whenever both sides hold as many boxes.
#pragma once

#include <bit>
#include <cstdint>

namespace ttt3d::solver {

using BoxMask = std::uint64_t;

inline constexpr int cubeBoxes = 64;
inline constexpr BoxMask fullCube = ~BoxMask{0};

enum class Side : std::uint8_t { x, o };

constexpr Side otherSide(Side side) {
    return side == Side::x ? Side::o : Side::x;
}

// The mask of box 1..64.
constexpr BoxMask boxBit(int box) {
    return BoxMask{1} << (box - 1);
}

// The box 1..64 of the lowest bit of a mask that is not empty.
constexpr int lowestBox(BoxMask mask) {
    return std::countr_zero(mask) + 1;
}

struct Position {
    BoxMask x = 0;
    BoxMask o = 0;

    constexpr BoxMask marks(Side side) const { return side == Side::x ? x : o; }
    constexpr BoxMask taken() const { return x | o; }
    constexpr BoxMask empty() const { return ~taken(); }
    constexpr int markCount() const { return std::popcount(taken()); }
    constexpr Side toMove() const {
        return std::popcount(x) == std::popcount(o) ? Side::x : Side::o;
    }
    // The position after `side` takes the empty box.
    constexpr Position with(Side side, int box) const {
        return side == Side::x ? Position{x | boxBit(box), o} : Position{x, o | boxBit(box)};
    }
    friend constexpr bool operator==(const Position&, const Position&) = default;
};

} // namespace ttt3d::solver
