// The cursor's blink on the times given to it: its phases, its rest, and a key waking it.
#include "frontend/picture/CursorBlink.h"

#include "frontend/picture/FramePacing.h"

#include <gtest/gtest.h>

namespace ttt3d::frontend {
namespace {

constexpr machine::Micros from = 5'000'000; // a restart well into the run

TEST(CursorBlink, LitAndDarkAPhaseEachThenLitForGood) {
    struct Case {
        machine::Micros since; // after the restart
        bool lit;
        machine::Micros nextChange; // after the restart; forever once resting
    };
    const Case cases[] = {
        {0, true, blinkPhase},
        {blinkPhase - 1, true, blinkPhase},
        {blinkPhase, false, 2 * blinkPhase},
        {2 * blinkPhase, true, 3 * blinkPhase},
        // The last dark phase, then the rest, lit, some ten seconds after the key.
        {75 * blinkPhase, false, 76 * blinkPhase},
        {76 * blinkPhase - 1, false, 76 * blinkPhase},
        {76 * blinkPhase, true, forever},
        {3'600'000'000, true, forever},
    };
    CursorBlink blink;
    blink.restart(from);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.since);
        EXPECT_EQ(blink.lit(from + c.since), c.lit);
        EXPECT_EQ(blink.nextChange(from + c.since),
                  c.nextChange == forever ? forever : from + c.nextChange);
    }
}

TEST(CursorBlink, ChangesSevenAndAHalfTimesASecondUntilItRestsAfterTenSeconds) {
    CursorBlink blink;
    blink.restart(from);
    int changes = 0;
    int inFirstTwoSeconds = 0;
    machine::Micros last = from;
    for (machine::Micros t = blink.nextChange(from); t != forever; t = blink.nextChange(t)) {
        EXPECT_NE(blink.lit(t), blink.lit(t - 1)) << t;
        inFirstTwoSeconds += t - from <= 2'000'000 ? 1 : 0;
        last = t;
        ++changes;
    }
    EXPECT_EQ(inFirstTwoSeconds, 15);
    EXPECT_EQ(changes, 76);
    EXPECT_GE(last - from, 10'000'000);
    EXPECT_LT(last - from, 10'000'000 + 2 * blinkPhase);
    EXPECT_TRUE(blink.lit(last));
}

TEST(CursorBlink, ARestartLightsItAndSetsItBlinkingAgain) {
    CursorBlink blink;
    blink.restart(0);
    ASSERT_FALSE(blink.lit(blinkPhase)); // dark
    blink.restart(blinkPhase + 10);
    EXPECT_TRUE(blink.lit(blinkPhase + 10));
    EXPECT_EQ(blink.nextChange(blinkPhase + 10), 2 * blinkPhase + 10);
    // Resting, then woken.
    ASSERT_EQ(blink.nextChange(from + 3'600'000'000), forever);
    blink.restart(from + 3'600'000'000);
    EXPECT_EQ(blink.nextChange(from + 3'600'000'000), from + 3'600'000'000 + blinkPhase);
}

} // namespace
} // namespace ttt3d::frontend
