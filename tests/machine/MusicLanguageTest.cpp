// The pitch of the music language's notes.
#include "machine/MusicLanguage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ttt3d::machine {
namespace {

TEST(MusicLanguage, NoteHertzFollowsTheSpeakerTimer) {
    // Octave 3's F lands on 699 Hz, not the 698 of equal temperament.
    EXPECT_EQ(noteHertz(3 * 12 + 5), 699);
    EXPECT_EQ(noteHertz(4 * 12), 1047);
    EXPECT_EQ(noteHertz(2 * 12 + 9), 440);
    EXPECT_EQ(noteHertz(0), 65) << "C of octave 0 is C2";
}

// Every note the commands can ask for, from C- of octave 0 to B# of octave 6, is the timer's
// nearest frequency to equal temperament's 440 * 2^((n - 33) / 12).
TEST(MusicLanguage, NoteHertzIsEqualTemperamentOnEveryNote) {
    constexpr double timerClock = 1193182.0;
    for (int semitone = -1; semitone <= 6 * 12 + 11 + 1; ++semitone) {
        const double exact = 440.0 * std::pow(2.0, (semitone - 33) / 12.0);
        const double divisor = std::round(timerClock / exact);
        EXPECT_EQ(noteHertz(semitone), std::lround(timerClock / divisor)) << semitone;
    }
}

} // namespace
} // namespace ttt3d::machine
