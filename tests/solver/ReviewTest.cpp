#include "solver/Review.h"
#include "support/SolverPositions.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace ttt3d::solver {
namespace {

constexpr int testTableBits = 16;
constexpr std::uint64_t testBudget = 20'000;

// Boxes in the order taken, X first.
PlayedGame played(std::initializer_list<int> boxes, GameClose close) {
    PlayedGame game;
    Side side = Side::x;
    for (const int box : boxes) {
        game.take(side, box);
        side = otherSide(side);
    }
    game.close = close;
    return game;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(Review, GivesALatePositionThatItsBudgetLeavesUnknownMoreAndAnEarlyOneNoMore) {
    // 12 marks, X to move, X wins: a proof of some 40 k nodes, beyond the first budget.
    const Position late = at({1, 14, 17, 26, 36, 43}, {2, 9, 22, 33, 41, 55});
    ASSERT_EQ(late.markCount(), lateMarks);
    Solver solver(testTableBits);
    ASSERT_EQ(solver.solve(late, testBudget).verdict, Verdict::unknown);
    solver.clear();
    const Answer settled = reviewSolve(solver, late, testBudget);
    EXPECT_EQ(settled.verdict, Verdict::moverWins);
    EXPECT_GT(settled.nodes, testBudget);

    // Without O's 41: 11 marks, a win whose proof (some 650 k nodes) the second budget would
    // find; the first budget is all it gets.
    solver.clear();
    const Answer early =
        reviewSolve(solver, at({1, 14, 17, 26, 36, 43}, {2, 9, 22, 33, 55}), testBudget);
    EXPECT_EQ(early.verdict, Verdict::unknown);
    EXPECT_LE(early.nodes, testBudget + cubeBoxes);
}

TEST(Review, SaysWhereAWinWasLetGoAndWhenTheComputerCouldForceOne) {
    // The first game of bench/three-games.keys: X's 421 at move 6 leaves O the box 231 that
    // would have won for X.
    Solver solver(testTableBits);
    const auto lines = linesOf(
        reviewGame(solver, played({1, 63, 2, 21, 3, 4, 5, 13, 6, 7, 8, 10}, GameClose::computerWon),
                   1, testBudget));
    ASSERT_EQ(lines.size(), 7U);
    EXPECT_EQ(lines[0].substr(0, 28), "Game 1, move 1: X took 111; ");
    EXPECT_EQ(lines[5], "Game 1, move 6: X took 421; before: X wins (231); after: O wins (231)");
    EXPECT_EQ(lines[6], "Game 1: at move 6 you could have forced a win with 231; after move 6 "
                        "the computer could force one, and won at move 6.");
}

TEST(Review, SettlesAPositionItsSearchLeavesUnknownFromTheGamesNextPosition) {
    // Games of the solver's benchmark player, cut short, with a budget that leaves one position
    // of each unknown on its own: X's 333 left X a win, so X could force one before it; the
    // computer's 333 left O a win, so O could force one before it.
    constexpr std::uint64_t budget = 5'000;
    struct Case {
        std::initializer_list<int> boxes;
        int move; // the player's move, from 1, whose line the neighbour settles
        Position unknownAlone;
        const char* line;
    };
    const Case cases[] = {
        {{10, 35, 42, 55, 39, 26, 57, 27, 9, 25, 28, 11, 43, 22},
         7,
         at({10, 42, 39, 57, 9, 28}, {35, 55, 26, 27, 25, 11}),
         "Game 1, move 7: X took 333; before: X wins (333); after: X wins"},
        {{36, 38, 17, 47, 8, 33, 9, 43, 48, 40},
         4,
         at({36, 17, 8, 9}, {38, 47, 33}),
         "Game 1, move 4: X took 131; before: unknown; after: O wins (333)"},
    };
    for (const Case& c : cases) {
        Solver solver(testTableBits);
        ASSERT_EQ(reviewSolve(solver, c.unknownAlone, budget).verdict, Verdict::unknown) << c.line;
        solver.clear();
        const auto lines =
            linesOf(reviewGame(solver, played(c.boxes, GameClose::unfinished), 1, budget));
        ASSERT_GT(lines.size(), static_cast<std::size_t>(c.move));
        EXPECT_EQ(lines[static_cast<std::size_t>(c.move - 1)], c.line);
    }
}

TEST(Review, SaysTheMoveThatMakesFourInALineWon) {
    Solver solver(testTableBits);
    const auto lines = linesOf(
        reviewGame(solver, played({1, 40, 2, 50, 3, 60, 4}, GameClose::playerWon), 2, testBudget));
    ASSERT_EQ(lines.size(), 5U);
    EXPECT_EQ(lines[3], "Game 2, move 4: X took 411; before: X wins (411); after: won");
    EXPECT_TRUE(lines[4].starts_with("Game 2: ")) << lines[4];
    EXPECT_TRUE(lines[4].ends_with("won at move 4.")) << lines[4];
}

TEST(Review, SaysAGameThatStoppedWasNotFinished) {
    Solver solver(testTableBits);
    const auto lines =
        linesOf(reviewGame(solver, played({1, 40}, GameClose::unfinished), 3, testBudget));
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[1], "Game 3: the game was not finished.");
}

} // namespace
} // namespace ttt3d::solver
