// The 76 winning lines as box masks, taken from the board's line table, and what the lines
// say about a position: the boxes that complete a side's line, a completed line.
#pragma once

#include "solver/Position.h"

#include <array>
#include <cstddef>

namespace ttt3d::solver {

inline constexpr int winningLines = 76;

// A box lies on four lines, or seven for a corner of the cube and the eight boxes at its centre.
inline constexpr int mostLinesThroughBox = 7;

struct LineMasks {
    std::array<BoxMask, winningLines> lines{};
    // The lines through each box (index box-1), the first throughCount of each row.
    std::array<std::array<BoxMask, mostLinesThroughBox>, cubeBoxes> through{};
    std::array<int, cubeBoxes> throughCount{};
};

// The masks of the table's lines 1..76, in its order.
LineMasks buildLineMasks();

// Whether the mask holds exactly three boxes; without a count of bits, which the search
// would otherwise call for every line of every node.
constexpr bool holdsThree(BoxMask mask) {
    const BoxMask two = mask & (mask - 1);
    const BoxMask one = two & (two - 1);
    return one != 0 && (one & (one - 1)) == 0;
}

// Whether the mask holds exactly two boxes.
constexpr bool holdsExactlyTwo(BoxMask mask) {
    const BoxMask one = mask & (mask - 1);
    return one != 0 && (one & (one - 1)) == 0;
}

// Whether the mask holds two boxes or more.
constexpr bool holdsTwoOrMore(BoxMask mask) {
    return (mask & (mask - 1)) != 0;
}

// The free boxes each of which completes a line of `own` (three of the line's boxes `own`'s,
// none `other`'s).
BoxMask winningBoxes(const LineMasks& masks, BoxMask own, BoxMask other);

// The free boxes that complete a line of `own` through `box`, which `own` has just taken.
// Inline, for the searches call it for nearly every move they look at.
inline BoxMask winningBoxesThrough(const LineMasks& masks, int box, BoxMask own, BoxMask other) {
    const auto index = static_cast<std::size_t>(box - 1);
    BoxMask boxes = 0;
    for (int i = 0; i < masks.throughCount[index]; ++i) {
        const BoxMask line = masks.through[index][static_cast<std::size_t>(i)];
        const BoxMask held = line & own;
        if ((line & other) == 0 && holdsThree(held)) {
            boxes |= line & ~held;
        }
    }
    return boxes;
}

// The lines through `box` that hold none of `other`'s boxes.
int openLinesThrough(const LineMasks& masks, int box, BoxMask other);

// What a search needs of the lines at a node, in one pass over them.
struct LineSummary {
    BoxMask otherWins = 0; // the free boxes that complete a line of `other`
    // The boxes on some line that one side can still complete: a box off them all is dead, no
    // better than a pass to whoever takes it.
    BoxMask live = 0;
    int ownOpen = 0;   // the lines that hold none of `other`'s boxes, which `own` may complete
    int otherOpen = 0; // the lines that hold none of `own`'s boxes
    // The free boxes whose taking by `own` makes at least one three of `own`'s in a line with
    // the fourth box free, and those that make two or more (two lines share at most one box,
    // so two such lines through a box leave two different boxes to complete them).
    BoxMask ownMakesOne = 0;
    BoxMask ownMakesTwo = 0;
    BoxMask otherMakesOne = 0; // the free boxes whose taking by `other` makes a three of its own
};

LineSummary summarize(const LineMasks& masks, BoxMask own, BoxMask other);

// Whether `own` holds all four boxes of a line.
bool holdsLine(const LineMasks& masks, BoxMask own);

} // namespace ttt3d::solver
