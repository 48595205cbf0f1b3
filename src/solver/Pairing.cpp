#include "solver/Pairing.h"

#include <array>
#include <bit>
#include <cstdint>

namespace ttt3d::solver {

namespace {

// A line's places in the matching, one for each box of its pair: its "slots".
constexpr int slotsPerLine = pairedBoxesPerLine;
constexpr int noSlot = -1;

// The lines to be paired and which slot holds each box: a bipartite matching of the slots to
// the free boxes, grown one augmenting path at a time.
struct Matching {
    // Left unset: only the first lines' entries are written before they are read, and most
    // positions fail the count of lines before the matching starts.
    std::array<BoxMask, winningLines> free;
    std::array<std::int8_t, cubeBoxes> slotOf;

    // Whether `slot` finds a box, taking one that is free or moving another slot off the one
    // it holds; `seen` the boxes this search has already tried.
    bool place(int slot, BoxMask& seen) {
        for (BoxMask boxes = free[static_cast<std::size_t>(slot / slotsPerLine)] & ~seen;
             boxes != 0; boxes &= boxes - 1) {
            const int index = std::countr_zero(boxes);
            seen |= BoxMask{1} << index;
            std::int8_t& holder = slotOf[static_cast<std::size_t>(index)];
            if (holder == noSlot || place(holder, seen)) {
                holder = static_cast<std::int8_t>(slot);
                return true;
            }
        }
        return false;
    }
};

} // namespace

bool pairingBlocks(const LineMasks& masks, BoxMask attacker, BoxMask defender) {
    const BoxMask empty = ~(attacker | defender);
    Matching matching;
    int count = 0;
    // The boxes the pairs must take: the two free boxes of a line that has only two.
    BoxMask forced = 0;
    BoxMask wanted = 0;
    for (const BoxMask line : masks.lines) {
        if ((line & defender) != 0) {
            continue;
        }
        const BoxMask free = line & empty;
        if (!holdsTwoOrMore(free)) {
            return false;
        }
        if (holdsExactlyTwo(free)) {
            if ((forced & free) != 0) {
                return false;
            }
            forced |= free;
            continue;
        }
        matching.free[static_cast<std::size_t>(count++)] = free;
        wanted |= free;
    }
    // Two slots a line, each on a box of its own, among the boxes the forced pairs leave; so
    // there are at most as many slots as boxes, and a slot's number fits `slotOf`.
    if (slotsPerLine * count > std::popcount(wanted & ~forced)) {
        return false;
    }
    matching.slotOf.fill(noSlot);
    for (int line = 0; line < count; ++line) {
        matching.free[static_cast<std::size_t>(line)] &= ~forced;
        for (int k = 0; k < slotsPerLine; ++k) {
            BoxMask seen = 0;
            if (!matching.place(line * slotsPerLine + k, seen)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace ttt3d::solver
