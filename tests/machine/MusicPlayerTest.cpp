// The tone generator: note lengths and pitches, and the queue's waits that pace the title.
#include "support/TestHost.h"

#include <gtest/gtest.h>

namespace ttt3d::machine {
namespace {

using test::TestMachine;
using test::ToneEvent;

constexpr std::string_view tune = "MBL12T128O3CDEFGABFEDCBADO4C";
constexpr Micros note = 156'250; // L12 T128

TEST(MusicPlayer, TuneNotesLastL12T128WithSevenEighthsSounding) {
    TestMachine t;
    t.machine->music.play(tune);
    ASSERT_EQ(t.host.tones.size(), 15u);
    // One pitch for each letter of the tune in order: fourteen notes in octave 3, then the C after
    // O4 at 1047.
    const int hertz[] = {523, 587, 659, 699, 784, 880, 988, 699,
                         659, 587, 523, 988, 880, 587, 1047};
    for (int i = 0; i < 15; ++i) {
        const auto& tone = t.host.tones[i];
        EXPECT_EQ(tone.hertz, hertz[i]) << i;
        EXPECT_EQ(tone.start, i * note) << i;
        // Each note sounds for about 136.7 of its 156.25 milliseconds. The silent eighth separates
        // it from the next, which still starts on the full slot.
        EXPECT_EQ(tone.length, note * 7 / 8) << i;
    }
    // A note counts as two in the queue, so 15 notes give 30.
    EXPECT_EQ(t.machine->music.queued(), 30);
    EXPECT_EQ(t.host.now(), 0) << "background music returns at once";
}

TEST(MusicPlayer, ASecondTuneReturnsOnceElevenNotesHavePlayed) {
    TestMachine t;
    t.machine->music.play(tune);
    t.machine->music.play(tune);
    // Of the 30 notes given so far 11 have played, so the call returns with 19 still to come.
    EXPECT_EQ(t.host.now(), 11 * note);
    t.machine->music.play(tune);
    // The third tune brings 15 more notes, so 15 must play before the backlog is back at 19. From
    // here on each call paces its caller by one tune length.
    EXPECT_EQ(t.host.now(), 11 * note + 15 * note);
    // The tunes follow one another without a gap.
    ASSERT_EQ(t.host.tones.size(), 45u);
    // The second tune starts where the first one ends, although its call returned earlier, at 11 *
    // note.
    EXPECT_EQ(t.host.tones[15].start, 15 * note);
    EXPECT_EQ(t.host.tones[30].start, 30 * note);
}

TEST(MusicPlayer, ForegroundMusicReturnsWhenPlayed) {
    TestMachine t;
    t.machine->music.play("MFT120L4O2A");
    // A quarter note at tempo 120 lasts 60,000,000 / 120 = 500,000 microseconds. MF waits for the
    // whole slot, including any silence at its end.
    EXPECT_EQ(t.host.now(), 500'000);
    EXPECT_EQ(t.host.tones.at(0).hertz, 440);
}

TEST(MusicPlayer, EachStringSetsWhatItNeedsAgain) {
    TestMachine t;
    // This string has settings but no notes, so tone 0 below is the first note of the tune.
    t.machine->music.play("MBO5L2T200");
    t.machine->music.play(tune);
    EXPECT_EQ(t.host.tones.at(0).hertz, 523);
    EXPECT_EQ(t.host.tones.at(0).length, note * 7 / 8);
}

// A refused string changes nothing: what plays next sounds as it would have without it.
TEST(MusicPlayer, MalformedStringsAreRefusedWholeAndQueueNothing) {
    // A machine that has seen no bad string gives the reference for a plain C under the starting
    // settings.
    TestMachine plain;
    plain.machine->music.play("C");
    const ToneEvent expected = plain.host.tones.at(0);
    // The last string is good up to its Z. Its five notes must not be queued, and its length,
    // tempo and octave must not stay in force.
    for (const char* bad : {"X", "L", "L99", "O7", "T10", "MQ", "C99", "P", "MBL12T128O3CDEFGZ"}) {
        SCOPED_TRACE(bad);
        TestMachine t;
        MusicPlayer& music = t.machine->music;
        EXPECT_EQ(music.play(bad), MusicStatus::badString);
        EXPECT_TRUE(t.host.tones.empty());
        EXPECT_EQ(music.queued(), 0);
        // This C carries no settings of its own, so one left behind by the refused string would
        // show in its pitch or length.
        ASSERT_EQ(music.play("C"), MusicStatus::queued);
        ASSERT_EQ(t.host.tones.size(), 1u);
        EXPECT_EQ(t.host.tones[0].hertz, expected.hertz);
        EXPECT_EQ(t.host.tones[0].length, expected.length);
    }
}

TEST(MusicPlayer, StopSilencesWhatIsQueued) {
    TestMachine t;
    t.machine->music.play(tune);
    t.host.waitUntil(3 * note);
    t.machine->music.stop();
    EXPECT_EQ(t.host.silencedAt, 3 * note);
    EXPECT_EQ(t.machine->music.queued(), 0);
}

} // namespace
} // namespace ttt3d::machine
