// The pace as the command line and the page give it: plain decimal milliseconds from 0 to 10.
#include "frontend/Pace.h"

#include <gtest/gtest.h>

namespace ttt3d::frontend {
namespace {

// Each row's text goes to pauseCountFromPace, which must give an exact count for a good text and
// an empty optional for a bad one.
TEST(Pace, APlainDecimalFrom0To10IsItsPauseCountInMicroseconds) {
    const struct {
        const char* text;
        // A thousandth of a millisecond is one unit, rounded to nearest: 0.0006 gives 1, 0.0004
        // gives 0.
        machine::Micros pauseCount;
    } cases[] = {
        {"1", 1000},   {"0", 0},      {"10", 10'000},  {"10.000", 10'000},
        {"0.5", 500},  {".5", 500},   {"5.", 5000},    {"007", 7000},
        {"0.0006", 1}, {"0.0004", 0}, {"9.999", 9999},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pauseCountFromPace(c.text), c.pauseCount) << c.text;
    }
}

TEST(Pace, AnyOtherTextIsRefused) {
    for (const char* text : {"10.001", "11", "-1", "-0", "+1", "", ".", "1..2", "1.2.3", "1e0",
                             "1e-3", "0x5", "nan", "inf", "-inf", " 1", "1 ", "1ms", "1,5"}) {
        EXPECT_EQ(pauseCountFromPace(text), std::nullopt) << '"' << text << '"';
    }
    // The length 2 keeps the NUL in the view; without it the text would be "1", which is accepted.
    EXPECT_EQ(pauseCountFromPace(std::string_view("1\0", 2)), std::nullopt) << "an inner NUL";
}

} // namespace
} // namespace ttt3d::frontend
