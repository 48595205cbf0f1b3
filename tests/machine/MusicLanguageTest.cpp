// The pitch of the music language's notes.
#include "machine/MusicLanguage.h"

#include <gtest/gtest.h>

namespace ttt3d::machine {
namespace {

TEST(MusicLanguage, NoteHertzFollowsTheSpeakerTimer) {
    // Octave 3's F lands on 699 Hz, not the 698 of equal temperament.
    EXPECT_EQ(noteHertz(3 * 12 + 5), 699);
    EXPECT_EQ(noteHertz(4 * 12), 1047);
    EXPECT_EQ(noteHertz(2 * 12 + 9), 440);
    EXPECT_EQ(noteHertz(0), 65) << "C of octave 0 is C2";
}

} // namespace
} // namespace ttt3d::machine
