// The rules by which a typed line becomes an input's answer: a text, or one number.
#include "machine/LineAnswer.h"

#include <gtest/gtest.h>

#include <string_view>

namespace ttt3d::machine {
namespace {

// Outer blanks go first; a quote at the start then protects blanks and commas up to the closing
// quote, which may be missing. So `  " Ann "  ` gives ` Ann ` with its inner blanks. A quote
// further in is an ordinary character, but text after a closing quote is refused, as is a comma
// outside quotes.
TEST(LineAnswer, ATextIsTheLineWithoutItsOuterBlanksOrItsQuotes) {
    const struct {
        std::string_view typed;
        AnswerStatus status;
        std::string_view text;
    } cases[] = {
        {"  Ann  ", AnswerStatus::accepted, "Ann"},
        {"", AnswerStatus::accepted, ""},
        {"A\"nn", AnswerStatus::accepted, "A\"nn"},
        {"\"Ann, Bob\"", AnswerStatus::accepted, "Ann, Bob"},
        {"  \" Ann \"  ", AnswerStatus::accepted, " Ann "},
        {"\"Ann", AnswerStatus::accepted, "Ann"},
        {"\"\"", AnswerStatus::accepted, ""},
        {"\"Ann\" x", AnswerStatus::redo, ""},
        {"Ann, Bob", AnswerStatus::redo, ""},
        {",", AnswerStatus::redo, ""},
    };
    for (const auto& c : cases) {
        const TextAnswer answer = parseTextAnswer(c.typed);
        EXPECT_EQ(answer.status, c.status) << c.typed;
        // Compared for refused lines too: their text must be empty, not the part read so far.
        EXPECT_EQ(answer.text, c.text) << c.typed;
    }
}

// Rounding comes before the range check: 32767.4 becomes 32767 and fits, while 32767.5 becomes
// 32768 and overflows. The exponent is applied before rounding, so 25e-1 is 2.5 and gives 3. An
// empty or blank line counts as 0, but a sign, a point or an exponent without digits is refused.
TEST(LineAnswer, ANumberIsRoundedHalvesAwayFromZeroAndHeldToSixteenBits) {
    const struct {
        std::string_view typed;
        AnswerStatus status;
        std::int16_t value;
    } cases[] = {
        {"", AnswerStatus::accepted, 0},
        {"   ", AnswerStatus::accepted, 0},
        {" 42 ", AnswerStatus::accepted, 42},
        {"-7", AnswerStatus::accepted, -7},
        {"+3", AnswerStatus::accepted, 3},
        {"2.5", AnswerStatus::accepted, 3},
        {"-2.5", AnswerStatus::accepted, -3},
        {"2.4", AnswerStatus::accepted, 2},
        {".5", AnswerStatus::accepted, 1},
        {"5.", AnswerStatus::accepted, 5},
        {"1E2", AnswerStatus::accepted, 100},
        {"1d2", AnswerStatus::accepted, 100},
        {"25e-1", AnswerStatus::accepted, 3},
        {"32767", AnswerStatus::accepted, 32767},
        {"-32768", AnswerStatus::accepted, -32768},
        {"32767.4", AnswerStatus::accepted, 32767},
        {"32767.5", AnswerStatus::overflow, 0},
        {"32768", AnswerStatus::overflow, 0},
        {"-32769", AnswerStatus::overflow, 0},
        {"1e10", AnswerStatus::overflow, 0},
        {"1e", AnswerStatus::redo, 0},
        {"1e+", AnswerStatus::redo, 0},
        {".", AnswerStatus::redo, 0},
        {"-", AnswerStatus::redo, 0},
        {"1 2", AnswerStatus::redo, 0},
        {"1,2", AnswerStatus::redo, 0},
        {"abc", AnswerStatus::redo, 0},
        {"inf", AnswerStatus::redo, 0},
        {"0x10", AnswerStatus::redo, 0},
    };
    for (const auto& c : cases) {
        const IntegerAnswer answer = parseIntegerAnswer(c.typed);
        EXPECT_EQ(answer.status, c.status) << c.typed;
        // The value is 0 after a redo or an overflow, so the status must be looked at to tell it
        // from a typed 0.
        EXPECT_EQ(answer.value, c.value) << c.typed;
    }
}

} // namespace
} // namespace ttt3d::machine
