// The tone generator: note lengths and pitches, and the queue's waits that pace the title.
#include "support/TestHost.h"

#include <gtest/gtest.h>

namespace ttt3d::machine {
namespace {

using test::TestMachine;

constexpr std::string_view tune = "MBL12T128O3CDEFGABFEDCBADO4C";
constexpr Micros note = 156'250; // L12 T128

TEST(MusicPlayer, TuneNotesLastL12T128WithSevenEighthsSounding) {
    TestMachine t;
    t.machine->graphics.playMusic(tune);
    ASSERT_EQ(t.host.tones.size(), 15u);
    const int hertz[] = {523, 587, 659, 699, 784, 880, 988, 699,
                         659, 587, 523, 988, 880, 587, 1047};
    for (int i = 0; i < 15; ++i) {
        const auto& tone = t.host.tones[i];
        EXPECT_EQ(tone.hertz, hertz[i]) << i;
        EXPECT_EQ(tone.start, i * note) << i;
        EXPECT_EQ(tone.length, note * 7 / 8) << i;
    }
    EXPECT_EQ(t.machine->music.queued(), 30);
    EXPECT_EQ(t.host.now(), 0) << "background music returns at once";
}

TEST(MusicPlayer, ASecondTuneReturnsOnceElevenNotesHavePlayed) {
    TestMachine t;
    t.machine->graphics.playMusic(tune);
    t.machine->graphics.playMusic(tune);
    EXPECT_EQ(t.host.now(), 11 * note);
    t.machine->graphics.playMusic(tune);
    EXPECT_EQ(t.host.now(), 11 * note + 15 * note);
    // The tunes follow one another without a gap.
    ASSERT_EQ(t.host.tones.size(), 45u);
    EXPECT_EQ(t.host.tones[15].start, 15 * note);
    EXPECT_EQ(t.host.tones[30].start, 30 * note);
}

TEST(MusicPlayer, ForegroundMusicReturnsWhenPlayed) {
    TestMachine t;
    t.machine->graphics.playMusic("MFT120L4O2A");
    EXPECT_EQ(t.host.now(), 500'000);
    EXPECT_EQ(t.host.tones.at(0).hertz, 440);
}

TEST(MusicPlayer, EachStringSetsWhatItNeedsAgain) {
    TestMachine t;
    t.machine->graphics.playMusic("MBO5L2T200");
    t.machine->graphics.playMusic(tune);
    EXPECT_EQ(t.host.tones.at(0).hertz, 523);
    EXPECT_EQ(t.host.tones.at(0).length, note * 7 / 8);
}

TEST(MusicPlayer, BeepWaitsForTheMusicToFinish) {
    TestMachine t;
    t.machine->graphics.playMusic(tune);
    t.machine->beeper.beep();
    ASSERT_EQ(t.host.tones.size(), 16u);
    EXPECT_EQ(t.host.tones.back().start, 15 * note);
    EXPECT_GT(t.host.tones.back().hertz, 0);
}

TEST(MusicPlayer, MalformedStringsAreError5AndQueueNothing) {
    for (const char* bad : {"X", "L", "L99", "O7", "T10", "MQ", "C99", "P", "MBL12T128O3CDEFGZ"}) {
        TestMachine t;
        t.machine->errors.install(&test::throwPlatformError, nullptr);
        EXPECT_EQ(t.run([&](Machine& m) { m.graphics.playMusic(bad); }), 105) << bad;
        EXPECT_TRUE(t.host.tones.empty()) << bad;
    }
}

TEST(MusicPlayer, NoteHertzFollowsTheSpeakerTimer) {
    // Octave 3's F lands on 699 Hz, not the 698 of equal temperament.
    EXPECT_EQ(noteHertz(3 * 12 + 5), 699);
    EXPECT_EQ(noteHertz(4 * 12), 1047);
    EXPECT_EQ(noteHertz(2 * 12 + 9), 440);
}

TEST(MusicPlayer, StopSilencesWhatIsQueued) {
    TestMachine t;
    t.machine->graphics.playMusic(tune);
    t.host.waitUntil(3 * note);
    t.machine->music.stop();
    EXPECT_EQ(t.host.silencedAt, 3 * note);
    EXPECT_EQ(t.machine->music.queued(), 0);
}

} // namespace
} // namespace ttt3d::machine
