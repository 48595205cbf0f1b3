/*
 * Sets up marks on the board or line sums in the store, then checks which box chooseMove() takes
 * and what it does to the scores and the generator. In reply(), evaluateLines() first fills the
 * sums and names a line to block, and chooseMove() works from both. Tests that write the sums
 * themselves call chooseMove() directly, since an evaluation from turn 3 on would overwrite them.
 * Turns 1 and 2 take random boxes; later a block comes before the best score, and without a score
 * above 0 a random box or a tie follows.
 */
#include "opponent/MoveChooser.h"

#include "opponent/LineEvaluator.h"

#include "PositionFixture.h"

#include <algorithm>
#include <set>
#include <vector>

namespace ttt3d {
namespace {

class MoveChooser : public PositionFixture {
protected:
    // One computer turn as the game plays it: evaluate, then choose; the O is placed here.
    MoveChoice reply(std::int16_t turn, std::int16_t level) {
        // The evaluation must come first, as it refreshes the sums that chooseMove() scores by. A
        // position where either side can complete a line fails the check below.
        const LineEvaluation evaluation = evaluateLines(store, turn);
        EXPECT_EQ(evaluation.verdict, LineVerdict::noDecision);
        const MoveChoice choice = chooseMove(store, turn, level, evaluation.blockLine, random);
        if (choice.kind == MoveKind::takeBox) {
            EXPECT_EQ(store.board(choice.box), emptyBox);
            store.board(choice.box) = computerMark;
        }
        return choice;
    }

    void expectTakes(MoveChoice choice, std::int16_t box) {
        EXPECT_EQ(choice.kind, MoveKind::takeBox);
        EXPECT_EQ(choice.box, box);
    }

    // The boxes with the highest score, and that score.
    std::pair<std::int16_t, std::vector<int>> topScorers() const {
        // Starting from 0, a board without a positive score yields 0 and the boxes scored 0. The
        // boxes come out in ascending order, ready to compare with a written list.
        std::int16_t best = 0;
        for (int box = 1; box <= boxCount; ++box) {
            best = std::max(best, store.boxScore(box));
        }
        std::vector<int> boxes;
        for (int box = 1; box <= boxCount; ++box) {
            if (store.boxScore(box) == best) {
                boxes.push_back(box);
            }
        }
        return {best, boxes};
    }

    // Every line holds an X and an O, yet 13 boxes are free; the player has just made move 26.
    void setUpDeadPosition() {
        // The moderate level's test needs box 63 taken and box 21 free here, the first two boxes
        // the generator gives.
        placeX({3,  5,  6,  10, 12, 14, 20, 23, 25, 27, 28, 30, 33,
                34, 35, 39, 40, 41, 42, 46, 50, 56, 60, 61, 63, 64});
        placeO({1,  2,  4,  7,  9,  16, 17, 19, 22, 24, 26, 29, 31,
                36, 37, 38, 43, 44, 47, 51, 52, 55, 57, 59, 62});
    }
};

constexpr std::int16_t bothLevels[] = {1, 2};

TEST_F(MoveChooser, RandomBoxesSeededWithTwelveAreTheKnownBoxes) {
    // The opening tests rest on the start of this sequence. 21 comes twice: randomBox() does not
    // see the board, so passing over taken boxes is left to chooseMove().
    const std::int16_t expected[] = {63, 21, 50, 27, 1, 10, 26, 21, 57, 24, 58, 47};
    for (const std::int16_t box : expected) {
        EXPECT_EQ(randomBox(random), box);
    }
}

// Only a handful of the 2^24 generator values would come out wrong with a single-precision
// product, so all of them are checked.
TEST_F(MoveChooser, PercentageIsExactForEveryGeneratorValue) {
    for (std::uint32_t state = 0; state < (1u << 24); ++state) {
        // A 24-bit state fits a float exactly and dividing by 2^24 changes only the exponent, so
        // any error comes from wholePercent(). The expected value is worked out in integers: state
        // 8388608, half the range, gives 50.
        const float fraction = static_cast<float>(state) / 16777216.0f;
        ASSERT_EQ(wholePercent(fraction), static_cast<std::int16_t>((100ull * state) >> 24))
            << "state " << state;
    }
}

TEST_F(MoveChooser, RandomBoxUsesTheLastValueDrawnAndOnlyBoxNumbers) {
    for (int i = 0; i < 10000; ++i) {
        const std::int16_t box = randomBox(random);
        // Percentages run from 0 to 99, so 0 and 65 to 99 have to be drawn again; the state after
        // the call then belongs to the draw that was accepted.
        ASSERT_GE(box, 1);
        ASSERT_LE(box, 64);
        ASSERT_EQ(box, static_cast<std::int16_t>((100ull * random.state()) >> 24));
    }
}

TEST_F(MoveChooser, OpeningRepliesAreTheFirstFreeRandomBoxes) {
    for (const std::int16_t level : bothLevels) {
        SCOPED_TRACE(level);
        // The generator has to start over with each game, as both levels expect 63 and then 21.
        startGame();
        placeX({1});
        expectTakes(reply(1, level), 63);
        placeX({22});
        expectTakes(reply(2, level), 21);
    }
}

TEST_F(MoveChooser, RandomOpeningSkipsTheTakenBox) {
    for (const std::int16_t level : bothLevels) {
        SCOPED_TRACE(level);
        startGame();
        placeX({63});
        expectTakes(reply(1, level), 21);
    }
}

TEST_F(MoveChooser, BlocksOnlyTheHighestThreatWithoutScoring) {
    for (const std::int16_t level : bothLevels) {
        SCOPED_TRACE(level);
        startGame();
        placeX({1, 17, 49});  // line 41 (1, 17, 33, 49): 33 free, in the middle of the line
        placeX({9, 10, 12});  // line 3 (9, 10, 11, 12): 11 free
        placeO({64, 61, 16}); // nothing for the computer
        // A mark to show rewriting: scoring would put 0 into box 1, which is taken.
        for (int box = 1; box <= boxCount; ++box) {
            store.boxScore(box) = -3;
        }
        const std::uint32_t stateBefore = random.state();

        expectTakes(reply(6, level), 33);
        EXPECT_EQ(store.board(11), emptyBox);
        EXPECT_EQ(store.boxScore(1), -3) << "no scoring in a blocking turn";
        EXPECT_EQ(random.state(), stateBefore);
    }
}

// X 1, O 63, X 22, O 21, then X 2 in turn 3.
TEST_F(MoveChooser, TakesTheLowestOfTheBestScoredBoxes) {
    const struct {
        std::int16_t level;
        std::int16_t topScore;
        std::vector<int> topBoxes;
    } examples[] = {{2, 5, {3, 43, 62, 64}}, {1, 4, {3, 4, 42, 43, 62, 64}}};
    for (const auto& example : examples) {
        SCOPED_TRACE(example.level);
        startGame();
        placeX({1, 22, 2});
        placeO({63, 21});
        const std::uint32_t stateBefore = random.state();

        const MoveChoice choice = reply(3, example.level);

        expectTakes(choice, 3);
        const auto [topScore, topBoxes] = topScorers();
        EXPECT_EQ(topScore, example.topScore);
        EXPECT_EQ(topBoxes, example.topBoxes);
        EXPECT_EQ(random.state(), stateBefore) << "a scored reply draws no random number";
    }
}

// Every line dead but line 1, whose sum decides the weight its free boxes get.
TEST_F(MoveChooser, LineWeightsScoreTheFreeBoxesOfTheLine) {
    const struct {
        std::int16_t sum;
        std::int16_t weight;
    } cases[] = {{0, 0}, {1, 1}, {2, 4}, {5, 1}, {10, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sum);
        startGame();
        // An X adds 1 to a sum and an O 5, so 6 means one of each: a line nobody can complete.
        fillLineSums(6);
        store.lineSum(1) = c.sum;

        const MoveChoice choice = chooseMove(store, 3, 2, 0, random);

        for (int box = 1; box <= boxCount; ++box) {
            EXPECT_EQ(store.boxScore(box), box <= 4 ? c.weight : 0) << "box " << box;
        }
        EXPECT_EQ(choice.kind, MoveKind::takeBox) << "line 1 is still open";
        // With sum 0 no box scores above 0 and the first random box, 63, is taken; otherwise box 1
        // is the lowest of four equal ones.
        EXPECT_EQ(choice.box, c.weight > 0 ? 1 : 63);
    }
}

TEST_F(MoveChooser, TakenBoxesOfAnOpenLineScoreNothing) {
    placeX({2});
    fillLineSums(6);
    store.lineSum(1) = 1;

    expectTakes(chooseMove(store, 3, 2, 0, random), 1);
    EXPECT_EQ(store.boxScore(2), 0);
    EXPECT_EQ(store.boxScore(3), 1);
}

TEST_F(MoveChooser, SecondTurnIgnoresScoresAndLeavesThemUntouched) {
    fillLineSums(2); // would make box 1 the best box if scored
    for (int box = 1; box <= boxCount; ++box) {
        store.boxScore(box) = -3;
    }

    expectTakes(chooseMove(store, 2, 2, 0, random), 63);
    for (int box = 1; box <= boxCount; ++box) {
        EXPECT_EQ(store.boxScore(box), -3) << "box " << box;
    }
}

TEST_F(MoveChooser, ModerateLevelNeverScoresBoxesOffItsLines) {
    // These 20 boxes lie on none of the lines the moderate level scores. The board is empty and a
    // sum of 2 has a positive weight, so the other 44 must come out above 0.
    const std::set<int> unseen{7,  8,  10, 12, 14, 15, 18, 20, 24, 30,
                               32, 39, 40, 44, 46, 47, 50, 52, 54, 56};
    fillLineSums(2); // every line as if it held two X's

    chooseMove(store, 3, 1, 0, random);

    for (int box = 1; box <= boxCount; ++box) {
        if (unseen.count(box) != 0) {
            EXPECT_EQ(store.boxScore(box), 0) << "box " << box;
        } else {
            EXPECT_GT(store.boxScore(box), 0) << "box " << box;
        }
    }
}

TEST_F(MoveChooser, HardestLevelCallsATieWhenNoLineIsOpen) {
    setUpDeadPosition();
    const MoveChoice choice = reply(26, 2);
    EXPECT_EQ(choice.kind, MoveKind::tie);
    // Confirms that the position is dead: a remainder by 5 means an X, a quotient above 0 an O. So
    // 6 is dead, while 3 (three X's) and 10 (two O's) are open.
    for (int line = 1; line <= lineCount; ++line) {
        const std::int16_t sum = store.lineSum(line);
        ASSERT_TRUE(sum % 5 != 0 && sum / 5 != 0) << "line " << line << " is open";
    }
}

TEST_F(MoveChooser, ModerateLevelRepliesToADeadPositionWithTheFirstFreeRandomBox) {
    setUpDeadPosition();
    // 63 is taken, 21 is free.
    expectTakes(reply(26, 1), 21);
}

} // namespace
} // namespace ttt3d
