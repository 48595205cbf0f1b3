/*
 * Turns the board's line table into 64-bit masks and answers questions about a position by
 * intersecting those masks with each side's marks. buildLineMasks runs first, and the other
 * functions only read its result and keep no state between calls. A line counts for a side only
 * while the opponent has no box on it, so the tests look at both sides' marks, except holdsLine,
 * which needs just one side's.
 */
#include "solver/Lines.h"

#include "board/GameStore.h"
#include "board/LineTable.h"

#include <bit>

namespace ttt3d::solver {

LineMasks buildLineMasks() {
    GameStore store;
    buildLineTable(store);
    LineMasks masks;
    for (int line = 1; line <= lineCount; ++line) {
        BoxMask mask = 0;
        for (int k = 0; k < boxesPerLine; ++k) {
            mask |= boxBit(store.lineBox(line, k));
        }
        masks.lines[static_cast<std::size_t>(line - 1)] = mask;
        // Each pass clears the lowest set bit, whose index is box-1. The count is both the next
        // free place in the box's row and, at the end, the row's length.
        for (BoxMask boxes = mask; boxes != 0; boxes &= boxes - 1) {
            const auto index = static_cast<std::size_t>(std::countr_zero(boxes));
            int& count = masks.throughCount[index];
            masks.through[index][static_cast<std::size_t>(count++)] = mask;
        }
    }
    return masks;
}

BoxMask winningBoxes(const LineMasks& masks, BoxMask own, BoxMask other) {
    BoxMask boxes = 0;
    for (const BoxMask line : masks.lines) {
        const BoxMask held = line & own;
        // Without a branch: a line adds its free box only when it holds three of `own`'s and
        // none of `other`'s.
        const bool open = (line & other) == 0 && holdsThree(held);
        // Subtracting 1 from an unsigned zero wraps to all ones and keeps the free box;
        // subtracting 0 leaves zero and drops it.
        boxes |= (line & ~held) & (BoxMask{0} - static_cast<BoxMask>(open));
    }
    return boxes;
}

int openLinesThrough(const LineMasks& masks, int box, BoxMask other) {
    const auto index = static_cast<std::size_t>(box - 1);
    int count = 0;
    for (int i = 0; i < masks.throughCount[index]; ++i) {
        count += (masks.through[index][static_cast<std::size_t>(i)] & other) == 0 ? 1 : 0;
    }
    return count;
}

LineSummary summarize(const LineMasks& masks, BoxMask own, BoxMask other) {
    LineSummary summary;
    for (const BoxMask line : masks.lines) {
        const BoxMask mine = line & own;
        const BoxMask theirs = line & other;
        // A line with marks of both sides can no longer be completed, so it adds nothing to the
        // summary.
        if (mine != 0 && theirs != 0) {
            continue;
        }
        summary.live |= line;
        // A line neither side holds a box of is open to both.
        summary.ownOpen += theirs == 0 ? 1 : 0;
        summary.otherOpen += mine == 0 ? 1 : 0;
        if (mine == 0 && holdsThree(theirs)) {
            summary.otherWins |= line & ~theirs;
        }
        if (mine == 0 && holdsExactlyTwo(theirs)) {
            summary.otherMakesOne |= line & ~theirs;
        }
        if (theirs == 0 && holdsExactlyTwo(mine)) {
            const BoxMask free = line & ~mine;
            // This must come before ownMakesOne is updated: a box enters ownMakesTwo only if an
            // earlier line already put it in ownMakesOne. In the other order, one line alone would
            // put both its free boxes in ownMakesTwo.
            summary.ownMakesTwo |= summary.ownMakesOne & free;
            summary.ownMakesOne |= free;
        }
    }
    return summary;
}

bool holdsLine(const LineMasks& masks, BoxMask own) {
    for (const BoxMask line : masks.lines) {
        if ((line & own) == line) {
            return true;
        }
    }
    return false;
}

} // namespace ttt3d::solver
