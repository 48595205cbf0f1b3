#include "ViewRig.h"

#include "view/private/Tune.h"

#include <gtest/gtest.h>

#include <array>

namespace ttt3d {
namespace {

using viewtest::ViewRig;

constexpr std::array<int, 15> tuneHertz{523, 587, 659, 699, 784, 880, 988, 699,
                                        659, 587, 523, 988, 880, 587, 1047};
constexpr machine::Micros noteLength = 156'250;
constexpr machine::Micros tuneLength = 15 * noteLength;

// Checks the fifteen tones recorded from `first` on, the tune having started at `start`.
void expectTuneAt(const std::vector<test::ToneEvent>& sounds, std::size_t first,
                  machine::Micros start) {
    ASSERT_GE(sounds.size(), first + tuneHertz.size());
    for (std::size_t i = 0; i < tuneHertz.size(); ++i) {
        const test::ToneEvent& tone = sounds[first + i];
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(tone.hertz, tuneHertz[i]);
        EXPECT_EQ(tone.start, start + static_cast<machine::Micros>(i) * noteLength);
        // Seven eighths of the note sound, to the microsecond.
        EXPECT_NEAR(static_cast<double>(tone.length), noteLength * 7.0 / 8.0, 1.0);
    }
}

TEST(Tune, PlaysFifteenNotesInTheBackgroundAndTakesThirtyPlaces) {
    ViewRig rig;
    playTune(rig.machine);

    EXPECT_EQ(rig.host.now(), 0);
    EXPECT_EQ(rig.machine.music.queued(), 30);
    EXPECT_EQ(rig.machine.music.endOfQueue(), tuneLength);
    ASSERT_EQ(rig.host.sounds.size(), 15u);
    expectTuneAt(rig.host.sounds, 0, 0);
}

TEST(Tune, CallsRightAfterOneAnotherWaitForRoomInTheQueue) {
    ViewRig rig;
    playTune(rig.machine);
    playTune(rig.machine);
    // The second tune's last note finds its place once eleven notes of the first have played.
    EXPECT_EQ(rig.host.now(), 11 * noteLength);
    playTune(rig.machine);
    EXPECT_EQ(rig.host.now(), 11 * noteLength + tuneLength);

    ASSERT_EQ(rig.host.sounds.size(), 45u);
    for (int tune = 0; tune < 3; ++tune) {
        SCOPED_TRACE(tune);
        expectTuneAt(rig.host.sounds, static_cast<std::size_t>(15 * tune), tune * tuneLength);
    }
}

TEST(Tune, SoundsTheSameAfterOtherMusic) {
    ViewRig rig;
    // Foreground, another octave, length and tempo: the call returns once this has played.
    rig.machine.graphics.playMusic("MFT200L2O5C>D");
    const machine::Micros end = rig.host.now();
    ASSERT_GT(end, 0);

    playTune(rig.machine);
    EXPECT_EQ(rig.host.now(), end);
    ASSERT_EQ(rig.host.sounds.size(), 17u);
    expectTuneAt(rig.host.sounds, 2, end);
}

} // namespace
} // namespace ttt3d
