// The speaker's samples: every tone at its pitch and for its exact length, a tune's tones
// exactly as far apart as the host scheduled them, whether the sound device's clock runs
// faster or slower than the host's or has already passed a tone's start.
#include "frontend/speaker/private/ToneSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ttt3d::speaker {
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

// A device whose clock runs `pace` times as fast as the host's: buffer b stands for host time
// b * buffer / pace samples.
struct Device {
    explicit Device(ToneSynth& synth_, double pace_ = 1.0) : synth(synth_), pace(pace_) {}

    ToneSynth& synth;
    double pace;
    std::vector<std::int16_t> samples;

    double due(int b) const { return b * buffer * sampleMicros / pace; }
    void render(int b) {
        samples.resize(static_cast<std::size_t>(b + 1) * buffer);
        synth.render(samples.data() + static_cast<std::size_t>(b) * buffer, buffer, due(b));
    }
};

TEST(ToneSynth, SquareWaveAtItsPitchFromItsStartForItsLength) {
    ToneSynth synth(rate, 4000);
    synth.restart(0);
    synth.add(10'000, 20'000, 1000);
    synth.add(40'000, 50'000, 440);
    Device device(synth);
    for (int b = 0; b < 30; ++b) {
        device.render(b);
    }
    const std::vector<SoundRun> runs = soundingRuns(device.samples);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].first, 480);
    EXPECT_EQ(runs[0].length, 960);
    EXPECT_NEAR(runs[0].crossings, 2 * 20 - 1, 1);
    EXPECT_EQ(runs[1].first, 1920);
    EXPECT_EQ(runs[1].length, 2400);
    EXPECT_NEAR(runs[1].crossings, 2 * 22 - 1, 1);
    EXPECT_EQ(device.samples[480], 4000) << "a tone starts on its rising edge";
    EXPECT_EQ(device.samples[1920], 4000);
    EXPECT_EQ(synth.scheduled(), 0) << "played tones leave the schedule";
}

TEST(ToneSynth, SilenceCutsTheSoundingToneAndDropsTheRest) {
    ToneSynth synth(rate, 4000);
    synth.restart(0);
    synth.add(0, 100'000, 500);
    synth.add(100'000, 100'000, 600);
    synth.add(200'000, 100'000, 700);
    Device device(synth);
    for (int b = 0; b < 10; ++b) {
        device.render(b);
    }
    synth.silence(60'000);
    EXPECT_EQ(synth.scheduled(), 1);
    // A new tone may follow at once.
    synth.add(80'000, 10'000, 800);
    for (int b = 10; b < 70; ++b) {
        device.render(b);
    }
    const std::vector<SoundRun> runs = soundingRuns(device.samples);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].first, 0);
    EXPECT_EQ(runs[0].length, 2880) << "the first tone ends at 60 ms";
    EXPECT_EQ(runs[1].first, 3840);
    EXPECT_EQ(runs[1].length, 480);
}

TEST(ToneSynth, SilenceAtAPointTheDeviceHasPassedStopsAtTheNextSample) {
    ToneSynth synth(rate, 4000);
    synth.restart(0);
    synth.add(0, 100'000, 500);
    Device device(synth);
    for (int b = 0; b < 10; ++b) {
        device.render(b);
    }
    synth.silence(20'000);
    device.render(10);
    const std::vector<SoundRun> runs = soundingRuns(device.samples);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].length, 10 * buffer);
    EXPECT_EQ(synth.scheduled(), 0);
}

// The music player's way: each note queued some way ahead of its start, the device taking
// buffers at its own pace. Notes of 100 ms of tone and 30 ms of silence, as in a tune. GoogleTest
// needs a fixture class of its own for the parameter.
class ToneSynthTest : public ::testing::TestWithParam<double> {};

TEST_P(ToneSynthTest, ATunesNotesKeepTheirLengthsAndSilencesToTheSample) {
    ToneSynth synth(rate, 4000);
    synth.restart(0);
    Device device(synth, GetParam());
    constexpr int notes = 40;
    int added = 0;
    for (int b = 0; b < 2500; ++b) {
        const double host = device.due(b);
        while (added < notes && 20'000.0 + added * 130'000 <= host + 300'000) {
            ASSERT_TRUE(synth.add(20'000 + added * 130'000, 100'000, 500 + 10 * added));
            ++added;
        }
        device.render(b);
    }
    const std::vector<SoundRun> runs = soundingRuns(device.samples);
    ASSERT_EQ(runs.size(), static_cast<std::size_t>(notes));
    for (int note = 0; note < notes; ++note) {
        SCOPED_TRACE(note);
        EXPECT_EQ(runs[note].length, 4800);
        EXPECT_NEAR(runs[note].crossings, 2 * (50 + note) - 1, 1);
        if (note > 0) {
            EXPECT_EQ(runs[note].first - (runs[note - 1].first + runs[note - 1].length), 1440);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Paces, ToneSynthTest, ::testing::Values(0.8, 0.97, 1.0, 1.03));

// A device that took four buffers at once as it started has rendered the start of a tone
// queued for "now": the tone sounds whole from the next sample and its tune follows it at the
// tune's own spacing.
TEST(ToneSynth, ATuneWhoseStartTheDeviceHasPassedSoundsWholeAndApart) {
    ToneSynth synth(rate, 4000);
    synth.restart(0);
    Device device(synth);
    for (int b = 0; b < 4; ++b) {
        device.samples.resize(static_cast<std::size_t>(b + 1) * buffer);
        synth.render(device.samples.data() + static_cast<std::size_t>(b) * buffer, buffer, 0);
    }
    synth.add(2'000, 30'000, 1000);
    EXPECT_NEAR(synth.lastLateness(), 3'000, sampleMicros);
    synth.add(40'000, 10'000, 2000);
    for (int b = 4; b < 20; ++b) {
        device.render(b);
    }
    const std::vector<SoundRun> runs = soundingRuns(device.samples);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].first, 4 * buffer);
    EXPECT_EQ(runs[0].length, 1440);
    EXPECT_EQ(device.samples[4 * buffer], 4000);
    EXPECT_EQ(runs[1].first - runs[0].first, 1824);
    EXPECT_EQ(runs[1].length, 480);
}

// After a gap longer than a tune's silences the schedule moves back to the device's clock: the
// lag a slow device built up over one tune does not carry over to the next.
TEST(ToneSynth, AfterALongGapTheNextToneIsPlacedByTheDevicesClock) {
    ToneSynth synth(rate, 4000);
    synth.restart(0);
    Device device(synth, 0.8);
    for (int note = 0; note < 10; ++note) {
        synth.add(note * 100'000, 80'000, 500);
    }
    int b = 0;
    for (; device.due(b) < 1'500'000; ++b) {
        device.render(b);
    }
    const double host = device.due(b);
    synth.add(static_cast<machine::Micros>(host) + 10'000, 80'000, 700);
    EXPECT_NEAR(synth.lastLateness(), 0, sampleMicros);
    for (int end = b + 100; b < end; ++b) {
        device.render(b);
    }
    const std::vector<SoundRun> runs = soundingRuns(device.samples);
    ASSERT_EQ(runs.size(), 11u);
    const long gap = runs[10].first - (runs[9].first + runs[9].length);
    EXPECT_GE(gap, static_cast<long>(ToneSynth::chainGap / sampleMicros));
    EXPECT_EQ(runs[10].length, 3840);
}

TEST(ToneSynth, AFullScheduleRefusesTheTone) {
    ToneSynth synth(rate, 4000);
    synth.restart(0);
    for (int i = 0; i < ToneSynth::capacity; ++i) {
        ASSERT_TRUE(synth.add(i * 20'000, 10'000, 500));
    }
    EXPECT_FALSE(synth.add(ToneSynth::capacity * 20'000, 10'000, 500));
    EXPECT_EQ(synth.scheduled(), ToneSynth::capacity);
}

} // namespace
} // namespace ttt3d::speaker
