#include "solver/Threats.h"
#include "support/ExhaustiveValue.h"
#include "support/LateGame.h"
#include "support/SolverPositions.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace ttt3d::solver {
namespace {

constexpr int testBudget = 25;

// Box numbers: row fastest, so 1 2 3 4 is a row of board 1 and 1 5 9 13 a column of it.
struct SequenceCase {
    const char* name;
    Position position; // x attacks, o defends
    int moves;         // the sequence's length, 0 for none
};

const SequenceCase sequenceCases[] = {
    // 1 makes the row 1 2 3 (4 free) and the column 1 5 9 (13 free).
    {"two threes at once", at({2, 3, 5, 9}, {}), 1},
    // 1 makes 1 22 43 of a long diagonal, blocked at 64; then 33 makes the upright 1 33 49 and
    // the diagonal 33 38 43 of board 3.
    {"a three and its block, then two threes", at({22, 38, 43, 49}, {}), 2},
    {"one line of two, and nothing after its block", at({2, 3}, {}), 0},
    {"each first block makes a three of the defender's", at({49, 51, 62, 64}, {55, 58}), 0},
};

TEST(Threats, FindsAWinByThreesAlone) {
    const LineMasks masks = buildLineMasks();
    for (const SequenceCase& one : sequenceCases) {
        SCOPED_TRACE(one.name);
        const BoxMask makers = summarize(masks, one.position.x, one.position.o).ownMakesOne;
        ThreatSequence sequence;
        const bool found =
            findThreatSequence(masks, one.position.x, one.position.o, makers, 1000, sequence);
        EXPECT_EQ(found, one.moves != 0);
        if (found) {
            EXPECT_EQ(sequence.count, one.moves);
        }
    }
}

// The defender to move in a late game, neither side with a box that completes a line.
Position lateDefenderPosition(std::mt19937& random, const LineMasks& masks, int freeBoxes) {
    while (true) {
        const Position position = blockingGame(random, masks, freeBoxes);
        if (winningBoxes(masks, position.x, position.o) == 0 &&
            winningBoxes(masks, position.o, position.x) == 0 && !holdsLine(masks, position.x) &&
            !holdsLine(masks, position.o)) {
            return position;
        }
    }
}

// Against the whole game tree: after a move of the defender's off the zone the sequence still
// wins, and wherever it says it still wins the attacker, to move, can force a win.
TEST(Threats, ASequenceStillWinsWhereItSaysAndOffItsZoneAlways) {
    constexpr int positions = 200;
    constexpr int freeBoxes = 12;
    const LineMasks masks = buildLineMasks();
    std::mt19937 random(64);
    int found = 0, offZone = 0, inZoneWins = 0, inZoneFails = 0;
    for (int i = 0; i < positions; ++i) {
        const Position position = lateDefenderPosition(random, masks, freeBoxes);
        const Side defender = position.toMove();
        const BoxMask attacker = position.marks(otherSide(defender));
        const BoxMask defenderMarks = position.marks(defender);
        const LineSummary lines = summarize(masks, defenderMarks, attacker);
        ThreatSequence sequence;
        if (!findThreatSequence(masks, attacker, defenderMarks, lines.otherMakesOne, testBudget,
                                sequence)) {
            continue;
        }
        ++found;
        const BoxMask zone =
            threatZone(masks, attacker, defenderMarks, lines.ownMakesOne, sequence);
        Exhaustive exact(masks);
        for (BoxMask moves = position.empty(); moves != 0; moves &= moves - 1) {
            const int box = lowestBox(moves);
            const Position after = position.with(defender, box);
            if (holdsLine(masks, after.marks(defender))) {
                continue;
            }
            SCOPED_TRACE(std::to_string(position.x) + " " + std::to_string(position.o) + " box " +
                         std::to_string(box));
            const bool wins =
                sequenceStillWins(masks, attacker, after.marks(defender), box, sequence);
            const bool inZone = (zone & boxBit(box)) != 0;
            EXPECT_TRUE(wins || inZone);
            offZone += inZone ? 0 : 1;
            (wins ? inZoneWins : inZoneFails) += inZone ? 1 : 0;
            if (wins) {
                EXPECT_EQ(exact.value(after), Verdict::moverWins);
            }
        }
    }
    // Each kind of move is met many times.
    EXPECT_GT(found, positions / 4);
    EXPECT_GT(offZone, 200);
    EXPECT_GT(inZoneWins, 20);
    EXPECT_GT(inZoneFails, 200);
}

} // namespace
} // namespace ttt3d::solver
