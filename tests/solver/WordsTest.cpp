/*
 * Pins the exact wording of solver answers: a table pairs an answer and the side to move with the
 * text expected from valueWords and hintWords, and boxDigits is checked at both ends of the cube.
 */
#include "solver/Words.h"

#include <gtest/gtest.h>

namespace ttt3d::solver {
namespace {

TEST(Words, SayTheValueAndTheHintInEachOfTheirForms) {
    // Box 10 is 231: row 2, column 3, board 1.
    struct Case {
        Answer answer;
        Side toMove;
        const char* value;
        const char* hint;
    };
    // Verdicts are relative to toMove, so otherWins with X to move reads "O wins"; box 0 leaves
    // the box out of the text.
    const Case cases[] = {
        {{Verdict::moverWins, 10, 0}, Side::x, "X wins (231)", "Hint: X wins (231)"},
        {{Verdict::moverWins, 10, 0}, Side::o, "O wins (231)", "Hint: O wins (231)"},
        {{Verdict::moverWins, 0, 0}, Side::x, "X wins", "Hint: X wins"},
        {{Verdict::otherWins, 10, 0}, Side::x, "O wins", "Hint: O wins, 231 holds out longest"},
        {{Verdict::otherWins, 0, 0}, Side::o, "X wins", "Hint: X wins"},
        {{Verdict::draw, 10, 0}, Side::x, "draw", "Hint: draw, 231 keeps it"},
        {{Verdict::draw, 0, 0}, Side::x, "draw", "Hint: draw"},
        {{Verdict::unknown, 0, 0}, Side::o, "unknown", "Hint: not known"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(valueWords(c.answer, c.toMove), c.value);
        EXPECT_EQ(hintWords(c.answer, c.toMove), c.hint);
    }
    EXPECT_EQ(boxDigits(1), "111");
    // 64 - 1 = 63 = 3 + 3*4 + 3*16, and each digit counts from 1, hence 444.
    EXPECT_EQ(boxDigits(64), "444");
}

} // namespace
} // namespace ttt3d::solver
