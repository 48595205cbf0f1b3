#include "opponent/LineEvaluator.h"

#include "PositionFixture.h"

namespace ttt3d {
namespace {

class LineEvaluator : public PositionFixture {};

// Stale values from an earlier evaluation, to see which sums get rewritten.
constexpr std::int16_t staleSum = 7;

TEST_F(LineEvaluator, TheFirstTwoTurnsDecideNothingAndLeaveTheSumsAlone) {
    for (const std::int16_t turn : {1, 2}) {
        SCOPED_TRACE(turn);
        startGame();
        // Even a full player line is not looked at this early.
        placeX({1, 2, 3, 4});
        placeO({5, 9, 13});
        fillLineSums(staleSum);
        const GameStore before = store;

        const LineEvaluation result = evaluateLines(store, turn);

        EXPECT_EQ(result.verdict, LineVerdict::noDecision);
        EXPECT_EQ(result.winningLine, 0);
        EXPECT_EQ(result.blockLine, 0);
        EXPECT_EQ(store.cells, before.cells);
    }
}

TEST_F(LineEvaluator, StoresTheSumOfEveryLine) {
    placeX({1, 22, 2, 40, 17});
    placeO({63, 21, 3, 38});
    fillLineSums(staleSum);

    const LineEvaluation result = evaluateLines(store, 5);

    EXPECT_EQ(result.verdict, LineVerdict::noDecision);
    EXPECT_EQ(result.blockLine, 0);
    for (int line = 1; line <= lineCount; ++line) {
        EXPECT_EQ(store.lineSum(line), sumOfLine(line)) << "line " << line;
    }
}

TEST_F(LineEvaluator, LowestCompletedPlayerLineWinsAndLaterSumsStayStale) {
    // Box 1 completes line 1 (1-4) and line 5 (1, 5, 9, 13) at once; the computer could also
    // complete line 31 (49-52), but the player's line comes first.
    placeX({1, 2, 3, 4, 5, 9, 13});
    placeO({49, 50, 51});
    fillLineSums(staleSum);

    const LineEvaluation result = evaluateLines(store, 7);

    EXPECT_EQ(result.verdict, LineVerdict::playerCompleted);
    EXPECT_EQ(result.winningLine, 1);
    EXPECT_EQ(store.lineSum(1), 4);
    for (int line = 2; line <= lineCount; ++line) {
        EXPECT_EQ(store.lineSum(line), staleSum) << "line " << line;
    }
}

TEST_F(LineEvaluator, PlayerLineFoundAfterAComputerThreatStillWins) {
    placeO({1, 2, 3});        // line 1 at 15
    placeX({17, 18, 19, 20}); // line 11 complete

    const LineEvaluation result = evaluateLines(store, 5);

    EXPECT_EQ(result.verdict, LineVerdict::playerCompleted);
    EXPECT_EQ(result.winningLine, 11);
}

struct CompletionCase {
    std::initializer_list<int> computerBoxes;
    std::int16_t line;
    std::int16_t box;
};

TEST_F(LineEvaluator, ComputerCompletesItsHighestThreatAtTheFirstFreeBox) {
    const CompletionCase cases[] = {
        {{1, 2, 3, 5, 9}, 5, 13}, // lines 1 and 5 both at 15: the later one is taken
        {{22, 43, 64}, 57, 1},    // the free box is the first in the line's order
        {{16, 31, 61}, 75, 46},   // and here one in the middle
    };
    for (const CompletionCase& c : cases) {
        startGame();
        for (const int box : c.computerBoxes) {
            store.board(box) = computerMark;
        }
        const LineEvaluation result = evaluateLines(store, 4);
        EXPECT_EQ(result.verdict, LineVerdict::computerCanComplete) << "line " << c.line;
        EXPECT_EQ(result.winningLine, c.line);
        EXPECT_EQ(result.chosenBox, c.box);
        EXPECT_EQ(store.board(c.box), emptyBox) << "placing the O is the caller's job";
    }
}

TEST_F(LineEvaluator, BlockLineIsTheHighestPlayerThreat) {
    // Line 1 (1, 2, 3) and line 41 (1, 17, 33) both hold three X's.
    placeX({1, 2, 3, 17, 33});
    placeO({16, 60, 64});

    const LineEvaluation result = evaluateLines(store, 6);

    EXPECT_EQ(result.verdict, LineVerdict::noDecision);
    EXPECT_EQ(result.winningLine, 0);
    EXPECT_EQ(result.blockLine, 41);
}

TEST_F(LineEvaluator, ThreeXBesideAnOIsNoThreat) {
    placeX({1, 2, 3});
    placeO({4});

    EXPECT_EQ(evaluateLines(store, 3).blockLine, 0);
}

} // namespace
} // namespace ttt3d
