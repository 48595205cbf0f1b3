#include "solver/Pairing.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <string>
#include <unordered_map>

namespace ttt3d::solver {
namespace {

BoxMask boxes(std::initializer_list<int> list) {
    BoxMask mask = 0;
    for (const int box : list) {
        mask |= boxBit(box);
    }
    return mask;
}

// Box numbers: row fastest, so 1 2 3 4 is a row of board 1 and 1 5 9 13 a column of it. The
// defender holds every box but those of these two lines, so they alone are open to the attacker.
constexpr BoxMask rowAndColumn = (BoxMask{0xF}) | boxBit(5) | boxBit(9) | boxBit(13);

struct PairingCase {
    const char* name;
    BoxMask attacker; // the attacker's marks among the two lines; the rest of them are free
    bool pairs;
};

const PairingCase pairingCases[] = {
    {"two free lines", 0, true},
    // The row's pair must be 1 2 and the column's 1 5: they share box 1.
    {"two lines of two marks through one free box", boxes({3, 4, 9, 13}), false},
    {"one line of two marks", boxes({3, 4}), true},
    {"a line of three marks", boxes({2, 3, 4}), false},
};

TEST(Pairing, FindsDisjointPairsForTheOpenLines) {
    const LineMasks masks = buildLineMasks();
    for (const PairingCase& one : pairingCases) {
        SCOPED_TRACE(one.name);
        EXPECT_EQ(pairingBlocks(masks, one.attacker, ~rowAndColumn), one.pairs);
    }
    // With the defender on box 1 the lines are closed: nothing is left to pair.
    EXPECT_TRUE(pairingBlocks(masks, boxes({3, 4, 9, 13}), ~rowAndColumn | boxBit(1)));
}

// Whether the attacker can take every box of an open line, where neither side ever wins
// otherwise and a move off the open lines is never better than another on them; exhaustive
// over the free boxes of the attacker's open lines.
class MakerBreaker {
public:
    MakerBreaker(const LineMasks& masks, BoxMask attacker, BoxMask defender)
        : masks_(masks), attacker_(attacker), defender_(defender) {}

    bool attackerWins(bool attackerToMove) { return wins(attacker_, defender_, attackerToMove); }

private:
    bool wins(BoxMask attacker, BoxMask defender, bool attackerToMove) {
        BoxMask board = 0;
        for (const BoxMask line : masks_.lines) {
            if ((line & defender) == 0) {
                if ((line & attacker) == line) {
                    return true;
                }
                board |= line & ~attacker;
            }
        }
        if (board == 0) {
            return false;
        }
        const Key key{attacker, defender, attackerToMove};
        if (const auto known = memo_.find(key); known != memo_.end()) {
            return known->second;
        }
        bool result = !attackerToMove;
        for (BoxMask moves = board; moves != 0; moves &= moves - 1) {
            const BoxMask bit = moves & -moves;
            const bool won = attackerToMove ? wins(attacker | bit, defender, false)
                                            : wins(attacker, defender | bit, true);
            if (won == attackerToMove) {
                result = attackerToMove;
                break;
            }
        }
        memo_.emplace(key, result);
        return result;
    }

    struct Key {
        BoxMask attacker, defender;
        bool attackerToMove;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            return std::hash<BoxMask>{}(key.attacker * 0x9E3779B97F4A7C15ULL ^ key.defender ^
                                        static_cast<BoxMask>(key.attackerToMove));
        }
    };
    const LineMasks& masks_;
    BoxMask attacker_, defender_;
    std::unordered_map<Key, bool, KeyHash> memo_;
};

// Random fillings of the cube with few open lines left to the attacker: whenever a pairing
// is found, the exhaustive game agrees that the attacker cannot win.
TEST(Pairing, HoldsWhereTheExhaustiveGameSaysTheAttackerCannotWin) {
    constexpr int fillings = 400;
    constexpr int mostBoardBoxes = 12;
    const LineMasks masks = buildLineMasks();
    std::mt19937_64 random(33);
    int paired = 0, checked = 0;
    for (int i = 0; i < fillings; ++i) {
        // Each box the attacker's, the defender's or free, the defender's the likeliest.
        BoxMask attacker = 0, defender = 0;
        for (int box = 1; box <= cubeBoxes; ++box) {
            const auto draw = random() % 8;
            attacker |= draw < 2 ? boxBit(box) : 0;
            defender |= draw >= 2 && draw < 6 ? boxBit(box) : 0;
        }
        BoxMask board = 0;
        for (const BoxMask line : masks.lines) {
            board |= (line & defender) == 0 ? line & ~attacker : 0;
        }
        if (std::popcount(board) > mostBoardBoxes) {
            continue;
        }
        SCOPED_TRACE(std::to_string(attacker) + " " + std::to_string(defender));
        ++checked;
        if (pairingBlocks(masks, attacker, defender)) {
            ++paired;
            MakerBreaker game(masks, attacker, defender);
            EXPECT_FALSE(game.attackerWins(true));
            EXPECT_FALSE(game.attackerWins(false));
        }
    }
    // Enough of them that the agreement says something.
    EXPECT_GT(checked, 100);
    EXPECT_GT(paired, 20);
}

} // namespace
} // namespace ttt3d::solver
