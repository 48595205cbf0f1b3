/*
 * Drives the WAV writer with tones placed at absolute times in microseconds, then reads the
 * finished file back and compares it sample by sample or as spans of pitch and silence. Expected
 * boundaries come from the arithmetic of 44100 samples a second, worked out by hand or through
 * sampleIndex. Each test opens a writer on a file in the temporary folder, issues tones in time
 * order, and closes, flushes or destroys the writer before reading, so that the samples have
 * reached the file. The one exception is the size limit test, which reads as soon as the limit is
 * hit.
 */
#include "media/wav/WavWriter.h"
#include "support/ExpectSpans.h"
#include "support/TempFolder.h"
#include "support/WavReader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ttt3d::wav {
namespace {

namespace fs = std::filesystem;
using test::expectSpans;
using test::findTones;
using test::readWav;
using test::ToneSpan;
using test::WavData;

class WavTest : public test::TempFolderTest {
protected:
    // A failed read is recorded without stopping the test, because gtest's ASSERT macros cannot be
    // used in a function that returns a value. The caller then goes on with whatever the reader
    // left in the data.
    WavData read(const std::string& name) const {
        WavData data;
        EXPECT_TRUE(readWav(path(name), data)) << name;
        return data;
    }
};

// A fraction of a microsecond is cut off by the cast; ms(50) is 50000.
constexpr Micros ms(double milliseconds) {
    return static_cast<Micros>(milliseconds * 1000);
}

// Every sample is 0 where `sounding` says silence and a full-amplitude square wave value
// elsewhere.
void expectSoundExactly(const WavData& data, const std::vector<bool>& sounding) {
    // The sizes must agree before the loop indexes both. A failed ASSERT leaves only this helper,
    // not the test that called it.
    ASSERT_EQ(data.samples.size(), sounding.size());
    for (std::size_t i = 0; i < sounding.size(); ++i) {
        if (sounding[i]) {
            // The absolute value accepts both halves of the square wave, so pitch and phase go
            // unchecked here.
            ASSERT_EQ(std::abs(data.samples[i]), wavAmplitude) << "sample " << i;
        } else {
            ASSERT_EQ(data.samples[i], 0) << "sample " << i;
        }
    }
}

// The game's notes: 7/8 of 0.15625 s sounding, 1/8 silent, from the lowest octave to the
// highest.
TEST_F(WavTest, NotesWrittenAreFoundAgain) {
    const int notes[] = {523, 587, 1047, 65, 4186, 699};
    // One step is 136719 + 19531 = 156250 microseconds, so rounding the 7/8 and 1/8 shares to
    // whole microseconds loses nothing over the six notes.
    const Micros tone = 136719;
    const Micros gap = 19531;
    WavWriter writer;
    ASSERT_TRUE(writer.open(path("notes.wav")));
    std::vector<ToneSpan> expected;
    Micros at = ms(50);
    // Nothing is written for the first 50 ms; the writer has to fill them with silence itself.
    expected.push_back({0, 0.05, 0});
    for (int hertz : notes) {
        writer.tone(at, tone, hertz);
        writer.tone(at + tone, gap, 0);
        expected.push_back({at / 1e6, tone / 1e6, double(hertz)});
        expected.push_back({(at + tone) / 1e6, gap / 1e6, 0});
        at += tone + gap;
    }
    writer.close(at + ms(100));
    // Closing 100 ms after the last gap adds more silence, which the reader sees as one span with
    // that gap.
    expected.back().length += 0.1;

    const WavData data = read("notes.wav");
    EXPECT_EQ(data.sampleRate, 44100);
    EXPECT_EQ(data.channels, 1);
    EXPECT_EQ(data.bits, 16);
    EXPECT_EQ(data.samples.size(), static_cast<std::size_t>(sampleIndex(at + ms(100))));
    expectSpans(findTones(data), expected);
}

TEST_F(WavTest, SquareWaveStartsHighAtEveryTone) {
    WavWriter writer;
    ASSERT_TRUE(writer.open(path("square.wav")));
    writer.tone(0, ms(10), 441); // exactly 100 samples a period
    writer.tone(ms(10), ms(10), 441);
    writer.close(ms(20));
    const WavData data = read("square.wav");
    ASSERT_EQ(data.samples.size(), 882u);
    for (std::size_t i = 0; i < data.samples.size(); ++i) {
        // Each tone is 441 samples long, so i % 441 restarts the phase at the second one. Sample
        // 441 begins a new high half of 50 samples; a wave carried on from the first tone would
        // already be 41 samples into its period and turn low at 450.
        const bool high = (i % 441) % 100 < 50;
        ASSERT_EQ(data.samples[i], high ? wavAmplitude : -wavAmplitude) << "sample " << i;
    }
}

// Tones and silences of a length that is no whole number of samples, back to back: every
// boundary must fall on the sample its own time gives, however many came before.
TEST_F(WavTest, ConsecutiveTonesJoinWithoutDrift) {
    // At 1000.0116 samples each, 3000 lengths make about 3000034.8 samples. Rounding every length
    // to 1000 would end some 34 samples short.
    const Micros length = 22676; // 1000.01 samples
    const int count = 3000;
    WavWriter writer;
    ASSERT_TRUE(writer.open(path("drift.wav")));
    for (int k = 0; k < count; ++k) {
        writer.tone(k * length, length, k % 2 == 0 ? 1000 : 0);
    }
    writer.close(count * length);

    std::vector<bool> sounding(static_cast<std::size_t>(sampleIndex(count * length)));
    for (int k = 0; k < count; k += 2) {
        // Both ends come from absolute times, so the end of one stretch is the very sample where
        // the next begins.
        for (auto i = sampleIndex(k * length); i < sampleIndex((k + 1) * length); ++i) {
            sounding[i] = true;
        }
    }
    expectSoundExactly(read("drift.wav"), sounding);
}

TEST_F(WavTest, GapBetweenTonesIsSilence) {
    WavWriter writer;
    ASSERT_TRUE(writer.open(path("gap.wav")));
    writer.tone(0, ms(100), 440);
    writer.tone(ms(300), ms(100), 880);
    writer.close(ms(400));
    const WavData data = read("gap.wav");
    // 400 ms are 17640 samples: sound up to 4410, silence up to 13230, then sound again.
    std::vector<bool> sounding(17640, false);
    std::fill(sounding.begin(), sounding.begin() + 4410, true);
    std::fill(sounding.begin() + 13230, sounding.end(), true);
    expectSoundExactly(data, sounding);
    expectSpans(findTones(data), {{0, 0.1, 440}, {0.1, 0.2, 0}, {0.3, 0.1, 880}});
}

// A 2-second tone is written, then the speaker is stopped at `cut`, then one more tone comes.
struct StopCase {
    const char* name;
    double cutMs;
};

TEST_F(WavTest, StopAtDropsEverythingFromThatTimeOn) {
    // The tone has 88200 samples. The cuts keep 87759, 22050, none, and all of them.
    const StopCase cases[] = {
        {"cut among the latest samples", 1990},
        {"cut far back in the file", 500},
        {"cut at the very start", 0},
        {"cut after the end", 2500},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        WavWriter writer;
        ASSERT_TRUE(writer.open(path("stop.wav")));
        writer.tone(0, ms(2000), 440);
        writer.stopAt(ms(c.cutMs));
        writer.flush();
        // A cut beyond the end adds no silence: for 2500 ms the file stays at 88200 samples, hence
        // the minimum. The size is 44 header bytes plus two per sample.
        const auto kept = std::min(sampleIndex(ms(c.cutMs)), sampleIndex(ms(2000)));
        EXPECT_EQ(fs::file_size(path("stop.wav")), static_cast<std::uintmax_t>(44 + 2 * kept));

        writer.tone(ms(3000), ms(100), 880);
        writer.close(ms(3100));
        // Everything between the kept samples and the new tone at 3000 ms must be silent,
        // including the stretch that held sound before the cut.
        std::vector<bool> sounding(static_cast<std::size_t>(sampleIndex(ms(3100))), false);
        std::fill(sounding.begin(), sounding.begin() + kept, true);
        std::fill(sounding.begin() + sampleIndex(ms(3000)), sounding.end(), true);
        expectSoundExactly(read("stop.wav"), sounding);
    }
}

// The speaker switches to a new tone at once: the recording is the same as if the first
// tone had been meant to end there.
TEST_F(WavTest, ToneStartingEarlyCutsOffTheOneBefore) {
    WavWriter overlapping;
    ASSERT_TRUE(overlapping.open(path("overlap.wav")));
    overlapping.tone(0, ms(1000), 440);
    overlapping.tone(ms(500), ms(100), 880);
    overlapping.close(ms(600));
    WavWriter backToBack;
    ASSERT_TRUE(backToBack.open(path("joined.wav")));
    backToBack.tone(0, ms(500), 440);
    backToBack.tone(ms(500), ms(100), 880);
    backToBack.close(ms(600));
    const WavData joined = read("joined.wav");
    EXPECT_EQ(joined.samples.size(), 26460u);
    EXPECT_EQ(read("overlap.wav").samples, joined.samples);
}

TEST_F(WavTest, FlushLeavesACompleteFileAndWritingGoesOn) {
    WavWriter writer;
    ASSERT_TRUE(writer.open(path("flush.wav")));
    writer.tone(0, ms(500), 523);
    writer.flush();
    // Read while the writer is still open, so the header must already give the right sizes after
    // the flush.
    const WavData partial = read("flush.wav");
    EXPECT_EQ(partial.samples.size(), 22050u);
    expectSpans(findTones(partial), {{0, 0.5, 523}});

    writer.tone(ms(600), ms(400), 1047);
    writer.close(ms(1500));
    const WavData whole = read("flush.wav");
    EXPECT_EQ(whole.samples.size(), 66150u);
    // The silence from 0.5 s comes from the late start of the second tone, that from 1.0 s from
    // closing at 1.5 s.
    expectSpans(findTones(whole), {{0, 0.5, 523}, {0.5, 0.1, 0}, {0.6, 0.4, 1047}, {1.0, 0.5, 0}});
}

// Both files must keep the tone's 11025 samples, although one is closed at 100 ms and the other
// never explicitly. The inner scopes destroy each writer before its file is read.
TEST_F(WavTest, CloseNeverShortensAndTheDestructorDoesNotPad) {
    {
        WavWriter writer;
        ASSERT_TRUE(writer.open(path("closed.wav")));
        writer.tone(0, ms(250), 440);
        writer.close(ms(100));
    }
    {
        WavWriter writer;
        ASSERT_TRUE(writer.open(path("dropped.wav")));
        writer.tone(0, ms(250), 440);
    }
    EXPECT_EQ(read("closed.wav").samples.size(), 11025u);
    EXPECT_EQ(read("dropped.wav").samples.size(), 11025u);
}

// A file's header sizes are 32 bits: one that holds the most samples it can is complete with
// them and says it is full.
TEST_F(WavTest, AFileThatHoldsAllItCanIsCompleteAndSaysSo) {
    constexpr std::int64_t largest = 1000;
    WavWriter writer(largest);
    ASSERT_TRUE(writer.open(path("full.wav")));
    writer.tone(0, ms(10), 441);
    EXPECT_EQ(writer.error(), 0) << "441 samples fit";
    // This tone would end at sample 4410; only the 559 samples after the first 441 still fit.
    writer.tone(ms(10), ms(90), 441);
    EXPECT_EQ(writer.error(), EFBIG);
    const WavData data = read("full.wav");
    EXPECT_EQ(data.samples.size(), static_cast<std::size_t>(largest)) << "complete at once";
    // Closing at 200 ms would normally pad with silence, but a full file must stay at 1000
    // samples, or 2044 bytes.
    writer.close(ms(200));
    EXPECT_EQ(fs::file_size(path("full.wav")), 44 + 2 * static_cast<std::uintmax_t>(largest));
    expectSoundExactly(read("full.wav"), std::vector<bool>(largest, true));
}

TEST_F(WavTest, OpenFailsWhereNoFileCanBeMade) {
    WavWriter writer;
    EXPECT_FALSE(writer.open(path("no/such/folder.wav")));
    EXPECT_FALSE(writer.isOpen());
    writer.tone(0, ms(10), 440); // ignored, must not crash
    writer.close(ms(10));
}

} // namespace
} // namespace ttt3d::wav
