#include "solver/Threats.h"

namespace ttt3d::solver {

namespace {

// The free boxes of the lines through `box` that hold exactly two of `own`'s and none of
// `other`'s: each of them makes a three of `own`'s.
BoxMask makersThrough(const LineMasks& masks, int box, BoxMask own, BoxMask other) {
    const auto index = static_cast<std::size_t>(box - 1);
    BoxMask boxes = 0;
    for (int i = 0; i < masks.throughCount[index]; ++i) {
        const BoxMask line = masks.through[index][static_cast<std::size_t>(i)];
        if ((line & other) == 0 && holdsExactlyTwo(line & own)) {
            boxes |= line & ~own;
        }
    }
    return boxes;
}

class ThreatSearch {
public:
    ThreatSearch(const LineMasks& masks, int budget, ThreatSequence& sequence)
        : masks_(masks), budget_(budget), sequence_(sequence) {}

    // `defenderWins`: the free boxes that complete a line of the defender's, which the
    // attacker's move must take; `makers`: a superset of the boxes that make a three of the
    // attacker's (each is checked before it is tried).
    bool wins(BoxMask attacker, BoxMask defender, BoxMask defenderWins, BoxMask makers) {
        if (--budget_ < 0 || holdsTwoOrMore(defenderWins) ||
            sequence_.count == longestThreatSequence) {
            return false;
        }
        BoxMask candidates = makers & ~(attacker | defender);
        if (defenderWins != 0) {
            candidates &= defenderWins;
        }
        // The threes first, each with its one block, and two threes at once the moment one
        // is seen.
        // Left unset: only the first `count` are written and read, and a search calls this at
        // nearly every node of the defender's.
        std::array<std::int8_t, cubeBoxes> moves;
        std::array<BoxMask, cubeBoxes> blocks;
        int count = 0;
        for (; candidates != 0; candidates &= candidates - 1) {
            const int move = lowestBox(candidates);
            const BoxMask threats =
                winningBoxesThrough(masks_, move, attacker | boxBit(move), defender);
            if (threats == 0) {
                continue;
            }
            if (holdsTwoOrMore(threats)) {
                push(move, threats);
                return true;
            }
            moves[static_cast<std::size_t>(count)] = static_cast<std::int8_t>(move);
            blocks[static_cast<std::size_t>(count++)] = threats;
        }
        for (int i = 0; i < count; ++i) {
            const int move = moves[static_cast<std::size_t>(i)];
            const BoxMask block = blocks[static_cast<std::size_t>(i)];
            const BoxMask nextAttacker = attacker | boxBit(move);
            const BoxMask nextDefender = defender | block;
            // The block may make a three of the defender's; the move took the one box, if any,
            // that completed a line of the defender's.
            const BoxMask nextWins =
                winningBoxesThrough(masks_, lowestBox(block), nextDefender, nextAttacker);
            push(move, block);
            if (wins(nextAttacker, nextDefender, nextWins,
                     makers | makersThrough(masks_, move, nextAttacker, nextDefender))) {
                return true;
            }
            --sequence_.count;
        }
        return false;
    }

private:
    void push(int move, BoxMask threats) {
        const auto at = static_cast<std::size_t>(sequence_.count++);
        sequence_.moves[at] = static_cast<std::int8_t>(move);
        sequence_.threats[at] = threats;
    }

    const LineMasks& masks_;
    int budget_;
    ThreatSequence& sequence_;
};

} // namespace

bool findThreatSequence(const LineMasks& masks, BoxMask attacker, BoxMask defender, BoxMask makers,
                        int budget, ThreatSequence& sequence) {
    sequence.count = 0;
    return ThreatSearch(masks, budget, sequence).wins(attacker, defender, 0, makers);
}

BoxMask threatZone(const LineMasks& masks, BoxMask attacker, BoxMask defender,
                   BoxMask defenderMakers, const ThreatSequence& sequence) {
    BoxMask blocks = 0, zone = defenderMakers;
    for (int i = 0; i < sequence.count; ++i) {
        zone |= boxBit(sequence.moves[static_cast<std::size_t>(i)]) |
                sequence.threats[static_cast<std::size_t>(i)];
        if (i + 1 < sequence.count) {
            blocks |= sequence.threats[static_cast<std::size_t>(i)];
        }
    }
    // A move of the defender's makes a three with a block only on a line free of the
    // attacker's boxes that holds the block and one more of the defender's boxes or blocks.
    for (BoxMask each = blocks; each != 0; each &= each - 1) {
        const auto index = static_cast<std::size_t>(std::countr_zero(each));
        for (int k = 0; k < masks.throughCount[index]; ++k) {
            const BoxMask line = masks.through[index][static_cast<std::size_t>(k)];
            if ((line & attacker) == 0 && holdsTwoOrMore(line & (defender | blocks))) {
                zone |= line;
            }
        }
    }
    return zone;
}

bool sequenceStillWins(const LineMasks& masks, BoxMask attacker, BoxMask defender, int taken,
                       const ThreatSequence& sequence) {
    BoxMask defenderWins = winningBoxesThrough(masks, taken, defender, attacker);
    for (int i = 0; i < sequence.count; ++i) {
        const int move = sequence.moves[static_cast<std::size_t>(i)];
        const BoxMask bit = boxBit(move);
        if (((attacker | defender) & bit) != 0 || (defenderWins & ~bit) != 0) {
            return false;
        }
        attacker |= bit;
        const BoxMask threats = winningBoxesThrough(masks, move, attacker, defender);
        if (threats == 0) {
            return false;
        }
        if (holdsTwoOrMore(threats)) {
            return true;
        }
        defender |= threats;
        defenderWins = winningBoxesThrough(masks, lowestBox(threats), defender, attacker);
    }
    return false;
}

} // namespace ttt3d::solver
