#include "solver/Solver.h"
#include "support/ExhaustiveValue.h"
#include "support/LateGame.h"
#include "support/SolverPositions.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <string>

namespace ttt3d::solver {
namespace {

// Small enough to clear fast under the sanitizers, large enough for every case below.
constexpr int testTableBits = 16;
constexpr std::uint64_t budget = 2'000'000;

// The value after the side to move takes `box`, seen from the side that moves next.
Verdict afterMove(Solver& solver, const Position& position, int box) {
    return solver.solve(position.with(position.toMove(), box), budget).verdict;
}

struct Known {
    const char* name;
    Position position;
    Verdict verdict;
    int box; // the one right box, or 0 where any winning box will do
};

// Box numbers: boxes 1..16 are board 1, row fastest (box 1 is 111, box 2 is 211, box 5 is 121).
const Known knownPositions[] = {
    // X holds 1, 2, 3 of the line 1..4.
    {"an immediate win", at({1, 2, 3, 20}, {6, 11, 37, 59}), Verdict::moverWins, 4},
    // O threatens 1 (5, 9, 13); X's block there makes two threes of its own (1 2 3, 1 6 11).
    {"a forced block that wins", at({2, 3, 6, 11}, {5, 9, 13, 40}), Verdict::moverWins, 1},
    // X, to move, faces O's two threes, free at 4 and 13.
    {"two threats against the mover", at({20, 30, 40, 50, 60}, {1, 2, 3, 5, 9}), Verdict::otherWins,
     0},
    // X 11 makes a three (1 6 11, free 16); after O's block X 3 makes two (1 2 3, 3 7 11).
    {"a forcing sequence of five moves", at({1, 2, 6, 7}, {24, 37, 42, 59}), Verdict::moverWins, 0},
    // O threatens three lines through box 1; anything else lets O take it with two threats.
    {"a quiet move the only one that does not lose",
     at({6, 10, 15, 25, 34, 59}, {2, 3, 5, 9, 17, 33}), Verdict::draw, 1},
    {"a full cube without a line",
     at({1,  2,  7,  8,  10, 12, 14, 17, 18, 20, 21, 23, 24, 25, 27, 28,
         31, 34, 35, 36, 37, 38, 39, 42, 47, 49, 54, 56, 60, 61, 63, 64},
        {3,  4,  5,  6,  9,  11, 13, 15, 16, 19, 22, 26, 29, 30, 32, 33,
         40, 41, 43, 44, 45, 46, 48, 50, 51, 52, 53, 55, 57, 58, 59, 62}),
     Verdict::draw, 0},
    {"a line already held", at({1, 2, 3, 4}, {20, 30, 40}), Verdict::otherWins, 0},
    // Draws of games played against the computer, which the search settles only once it meets
    // a pairing of the attacker's lines.
    {"a draw at 24 marks", {0x80400a3006800094ULL, 0x080004c008708809ULL}, Verdict::draw, 0},
    {"a draw at 34 marks", {0x08380792018d8008ULL, 0x118188290e121801ULL}, Verdict::draw, 0},
};

TEST(Solver, AnswersPositionsOfKnownValue) {
    Solver solver(testTableBits);
    for (const Known& known : knownPositions) {
        SCOPED_TRACE(known.name);
        const Answer answer = solver.solve(known.position, budget);
        if (known.verdict == Verdict::draw && known.box != 0) {
            // The quiet move: only the draw's box is known to hold, whatever else the value is.
            EXPECT_NE(answer.verdict, Verdict::otherWins);
        } else {
            EXPECT_EQ(answer.verdict, known.verdict);
        }
        if (known.box != 0) {
            EXPECT_EQ(answer.box, known.box);
        }
        if (answer.verdict == Verdict::moverWins && answer.box != 0) {
            EXPECT_EQ(afterMove(solver, known.position, answer.box), Verdict::otherWins);
        }
        if (known.verdict == Verdict::draw && known.box == 0 && known.position.empty() != 0) {
            // No move wins for the side to move, and the draw's move keeps the draw.
            for (BoxMask moves = known.position.empty(); moves != 0; moves &= moves - 1) {
                EXPECT_NE(afterMove(solver, known.position, lowestBox(moves)), Verdict::otherWins)
                    << lowestBox(moves);
            }
            EXPECT_EQ(afterMove(solver, known.position, answer.box), Verdict::draw);
        }
    }
}

TEST(Solver, EveryMoveButTheQuietOneLoses) {
    Solver solver(testTableBits);
    const Position position = at({6, 10, 15, 25, 34, 59}, {2, 3, 5, 9, 17, 33});
    for (int box = 2; box <= cubeBoxes; ++box) {
        if ((position.empty() & boxBit(box)) != 0) {
            SCOPED_TRACE(box);
            EXPECT_EQ(afterMove(solver, position, box), Verdict::moverWins);
        }
    }
}

// Positions of random play, deep enough that the solver settles them within the budget.
TEST(Solver, AnswersAgreeWithTheAnswersOfTheirMoves) {
    constexpr int positions = 24;
    constexpr int fewestMarks = 14;
    constexpr std::uint64_t propertyBudget = 200'000;
    Solver solver(testTableBits);
    std::mt19937 random(33);
    const LineMasks masks = buildLineMasks();
    int settled = 0;
    for (int game = 0; game < positions; ++game) {
        Position position;
        const int marks = fewestMarks + static_cast<int>(random() % 12);
        for (int i = 0; i < marks; ++i) {
            BoxMask empty = position.empty();
            for (auto skip = random() % static_cast<unsigned>(std::popcount(empty)); skip > 0;
                 --skip) {
                empty &= empty - 1;
            }
            const Position next = position.with(position.toMove(), lowestBox(empty));
            if (holdsLine(masks, next.x) || holdsLine(masks, next.o)) {
                break;
            }
            position = next;
        }
        SCOPED_TRACE(std::to_string(position.x) + " " + std::to_string(position.o));
        const Answer answer = solver.solve(position, propertyBudget);
        if (answer.verdict == Verdict::moverWins) {
            ++settled;
            EXPECT_EQ(afterMove(solver, position, answer.box), Verdict::otherWins);
        } else if (answer.verdict == Verdict::otherWins) {
            ++settled;
            for (BoxMask moves = position.empty(); moves != 0; moves &= moves - 1) {
                const Verdict next =
                    solver.solve(position.with(position.toMove(), lowestBox(moves)), propertyBudget)
                        .verdict;
                EXPECT_TRUE(next == Verdict::moverWins || next == Verdict::unknown);
            }
        } else if (answer.verdict == Verdict::draw) {
            ++settled;
            EXPECT_NE(afterMove(solver, position, answer.box), Verdict::moverWins);
        }
    }
    EXPECT_GT(settled, positions / 2);
}

// Random games played until few boxes are left, each side blocking the other's line and
// completing none of its own while it can: the solver's answer is the exact one, and a draw's box
// keeps the draw.
TEST(Solver, AnswersLatePositionsAsTheWholeGameTreeDoes) {
    constexpr int positions = 60;
    constexpr int freeBoxes = 11;
    Solver solver(testTableBits);
    std::mt19937 random(76);
    const LineMasks masks = buildLineMasks();
    int draws = 0;
    for (int game = 0; game < positions; ++game) {
        const Position position = blockingGame(random, masks, freeBoxes);
        if (holdsLine(masks, position.x) || holdsLine(masks, position.o)) {
            continue;
        }
        SCOPED_TRACE(std::to_string(position.x) + " " + std::to_string(position.o));
        Exhaustive exact(masks);
        const Verdict truth = exact.value(position);
        const Answer answer = solver.solve(position, budget);
        EXPECT_EQ(answer.verdict, truth);
        if (truth == Verdict::draw) {
            ++draws;
            EXPECT_EQ(exact.value(position.with(position.toMove(), answer.box)), Verdict::draw);
        }
    }
    EXPECT_GT(draws, positions / 6);
}

TEST(Solver, GivesUpWithinItsBudget) {
    Solver solver(testTableBits);
    const Answer answer = solver.solve(Position{}, 1000);
    EXPECT_EQ(answer.verdict, Verdict::unknown);
    EXPECT_EQ(answer.box, 0);
    EXPECT_LE(answer.nodes, 1000U + cubeBoxes);
}

} // namespace
} // namespace ttt3d::solver
