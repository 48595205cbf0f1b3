// The speaker's samples: every tone at its pitch and for its exact length, placed on the
// host's clock even when the sound device's clock runs faster or slower.
#include "platform/window/ToneSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ttt3d::window {
namespace {

constexpr int rate = 48000;
constexpr int buffer = 240;
constexpr double sampleMicros = 1e6 / rate;

struct SoundRun {
    long first; // sample index
    long length;
    int crossings; // sign changes inside the run
};

// The stretches of sound in the samples.
std::vector<SoundRun> soundingRuns(const std::vector<std::int16_t>& samples) {
    std::vector<SoundRun> runs;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (samples[i] == 0) {
            continue;
        }
        SoundRun run{static_cast<long>(i), 0, 0};
        while (i < samples.size() && samples[i] != 0) {
            if (i > static_cast<std::size_t>(run.first) &&
                (samples[i] > 0) != (samples[i - 1] > 0)) {
                ++run.crossings;
            }
            ++i;
        }
        run.length = static_cast<long>(i) - run.first;
        runs.push_back(run);
    }
    return runs;
}

// Renders `buffers` device buffers; the device's clock runs `pace` times as fast as the
// host's, so the host time a buffer stands for advances by 1/pace of its length.
std::vector<std::int16_t> renderAt(ToneSynth& synth, int buffers, double pace,
                                   std::vector<double>* dueOfSample = nullptr) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(buffers) * buffer);
    for (int b = 0; b < buffers; ++b) {
        const double due = b * buffer * sampleMicros / pace;
        synth.render(samples.data() + static_cast<std::size_t>(b) * buffer, buffer, due);
        if (dueOfSample != nullptr) {
            for (int i = 0; i < buffer; ++i) {
                dueOfSample->push_back(due + i * sampleMicros);
            }
        }
    }
    return samples;
}

TEST(ToneSynthTest, SquareWaveAtItsPitchFromItsStartForItsLength) {
    ToneSynth synth(rate, 4000);
    synth.add(10'000, 20'000, 1000);
    synth.add(40'000, 50'000, 440);
    const std::vector<std::int16_t> samples = renderAt(synth, 30, 1.0);
    const std::vector<SoundRun> runs = soundingRuns(samples);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].first, 480);
    EXPECT_EQ(runs[0].length, 960);
    EXPECT_NEAR(runs[0].crossings, 2 * 20 - 1, 1);
    EXPECT_EQ(runs[1].first, 1920);
    EXPECT_EQ(runs[1].length, 2400);
    EXPECT_NEAR(runs[1].crossings, 2 * 22 - 1, 1);
    EXPECT_EQ(samples[480], 4000) << "a tone starts on its rising edge";
    EXPECT_EQ(samples[1920], 4000);
    EXPECT_EQ(synth.scheduled(), 0) << "played tones leave the schedule";
}

TEST(ToneSynthTest, SilenceCutsTheSoundingToneAndDropsTheRest) {
    ToneSynth synth(rate, 4000);
    synth.add(0, 100'000, 500);
    synth.add(100'000, 100'000, 600);
    synth.add(200'000, 100'000, 700);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(buffer) * 10);
    synth.render(samples.data(), 10 * buffer, 0);
    synth.silence(60'000);
    EXPECT_EQ(synth.scheduled(), 1);
    // A new tone may follow at once.
    synth.add(80'000, 10'000, 800);
    std::vector<std::int16_t> rest(static_cast<std::size_t>(buffer) * 60);
    synth.render(rest.data(), 60 * buffer, 10 * buffer * sampleMicros);
    const std::vector<SoundRun> runs = soundingRuns(rest);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].first, 0);
    EXPECT_EQ(runs[0].length, 2880 - 10 * buffer) << "the first tone ends at 60 ms";
    EXPECT_EQ(runs[1].first, 3840 - 10 * buffer);
    EXPECT_EQ(runs[1].length, 480);
}

class ToneSynthDriftTest : public ::testing::TestWithParam<double> {};

// Ten notes of the music player's kind: 100 ms of tone, 30 ms of silence.
TEST_P(ToneSynthDriftTest, DeviceClockDriftNeverBendsATone) {
    const double pace = GetParam();
    ToneSynth synth(rate, 4000);
    for (int note = 0; note < 10; ++note) {
        ASSERT_TRUE(synth.add(20'000 + note * 130'000, 100'000, 500 + 50 * note));
    }
    std::vector<double> due;
    const std::vector<std::int16_t> samples = renderAt(synth, 400, pace, &due);
    const std::vector<SoundRun> runs = soundingRuns(samples);
    ASSERT_EQ(runs.size(), 10u);
    for (int note = 0; note < 10; ++note) {
        SCOPED_TRACE(note);
        EXPECT_EQ(runs[note].length, 4800);
        if (note > 0) {
            const long silence = runs[note].first - (runs[note - 1].first + runs[note - 1].length);
            EXPECT_GE(silence, static_cast<long>(ToneSynth::shortestSilence / sampleMicros));
        }
        EXPECT_NEAR(runs[note].crossings, 2 * (50 + 5 * note) - 1, 1);
        // Heard when the host's clock says, give or take the tolerance.
        const double start = 20'000.0 + note * 130'000;
        EXPECT_NEAR(due[static_cast<std::size_t>(runs[note].first)], start,
                    ToneSynth::driftTolerance + 2 * buffer * sampleMicros);
    }
}

INSTANTIATE_TEST_SUITE_P(Paces, ToneSynthDriftTest, ::testing::Values(0.9, 0.97, 1.0, 1.03, 1.1));

// A device that fell 40 ms behind (a late buffer) catches up over the following silences
// without running two notes into one.
TEST(ToneSynthTest, CatchingUpAfterALateBufferKeepsTheNotesApart) {
    ToneSynth synth(rate, 4000);
    for (int note = 0; note < 10; ++note) {
        synth.add(note * 130'000, 100'000, 500);
    }
    std::vector<std::int16_t> samples(static_cast<std::size_t>(buffer) * 300);
    for (int b = 0; b < 300; ++b) {
        const double late = b >= 10 ? 40'000 : 0;
        synth.render(samples.data() + static_cast<std::size_t>(b) * buffer, buffer,
                     b * buffer * sampleMicros + late);
    }
    const std::vector<SoundRun> runs = soundingRuns(samples);
    ASSERT_EQ(runs.size(), 10u);
    for (std::size_t note = 1; note < runs.size(); ++note) {
        EXPECT_EQ(runs[note].length, 4800) << note;
        EXPECT_GE(runs[note].first - (runs[note - 1].first + runs[note - 1].length), 240) << note;
    }
}

// The device runs a little ahead of the host's clock; a tone queued for "now" finds its start
// already rendered.
TEST(ToneSynthTest, ATonePassedByJustNowSoundsWholeALittleLater) {
    ToneSynth synth(rate, 4000);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(buffer) * 12);
    synth.render(samples.data(), buffer, 0); // up to 5 ms
    synth.add(2'000, 30'000, 1000);
    synth.add(32'000, 10'000, 2000); // right after it
    synth.render(samples.data() + buffer, 11 * buffer, 5'000);
    const std::vector<SoundRun> runs = soundingRuns(samples);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].first, buffer);
    EXPECT_EQ(runs[0].length, 1440 + 480);
    EXPECT_EQ(samples[buffer], 4000);
    EXPECT_NEAR(runs[0].crossings, 2 * 30 + 2 * 20 - 1, 2);
}

TEST(ToneSynthTest, AFarJumpOfTheClockIsFollowedAtOnce) {
    ToneSynth synth(rate, 4000);
    synth.add(2'000'000, 10'000, 1000);
    std::vector<std::int16_t> samples(buffer);
    synth.render(samples.data(), buffer, 0);
    // The device stalled for two seconds: the tone due now plays now.
    std::vector<std::int16_t> later(static_cast<std::size_t>(buffer) * 4);
    synth.render(later.data(), 4 * buffer, 2'000'000);
    const std::vector<SoundRun> runs = soundingRuns(later);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].first, 0);
    EXPECT_EQ(runs[0].length, 480);
}

} // namespace
} // namespace ttt3d::window
