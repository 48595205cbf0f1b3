// The beep: after the music, one tone of its own, waited for.
#include "support/TestHost.h"

#include <gtest/gtest.h>

namespace ttt3d::machine {
namespace {

using test::TestMachine;

// Fifteen notes, the last one after O4. MB plays them in the background, so play returns with the
// clock still at 0.
constexpr std::string_view tune = "MBL12T128O3CDEFGABFEDCBADO4C";
// A quarter note at T128 lasts 60/128 s = 468,750; a twelfth note is a third of that.
constexpr Micros note = 156'250; // L12 T128

TEST(Beeper, SoundsItsToneAndWaitsForIt) {
    TestMachine t;
    t.host.waitUntil(1000);
    t.machine->beeper.beep();
    ASSERT_EQ(t.host.tones.size(), 1u);
    EXPECT_EQ(t.host.tones[0].start, 1000);
    EXPECT_EQ(t.host.tones[0].length, beepLength);
    EXPECT_EQ(t.host.tones[0].hertz, beepHertz);
    EXPECT_EQ(t.host.beeps, 1) << "told apart from a note";
    EXPECT_EQ(t.host.now(), 1000 + beepLength);
}

TEST(Beeper, WaitsForTheMusicToFinish) {
    TestMachine t;
    t.machine->music.play(tune);
    t.machine->beeper.beep();
    // Fifteen notes and the beep, which starts where the fifteenth note ends.
    ASSERT_EQ(t.host.tones.size(), 16u);
    EXPECT_EQ(t.host.tones.back().start, 15 * note);
    EXPECT_EQ(t.host.tones.back().hertz, beepHertz);
    EXPECT_EQ(t.host.beeps, 1) << "the tune's notes are no beeps";
    EXPECT_EQ(t.host.now(), 15 * note + beepLength);
}

TEST(Beeper, IsSilentWhileSkippingAhead) {
    TestMachine t;
    t.machine->music.play(tune);
    // The skip falls one note into the tune, while the beep still waits for it: the clock stops
    // there and no sixteenth tone is added.
    t.host.requestAt(note, Request::skipAhead);
    t.machine->beeper.beep();
    EXPECT_EQ(t.host.now(), note);
    EXPECT_EQ(t.host.tones.size(), 15u) << "the tune's notes, and no beep";
}

} // namespace
} // namespace ttt3d::machine
