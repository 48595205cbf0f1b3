// The tests' reader of WAV files and its finding of tones: recordings from other programs.
#include "support/WavReader.h"
#include "support/ExpectSpans.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace ttt3d::test {
namespace {

// Checks readWav on WAV files built byte by byte in a temporary folder, and findTones on
// synthesised recordings that never touch the disk. For the first, formatChunk, pcm16 and float32
// make chunk bodies, writeRiff wraps them into a file, and the samples read back are compared with
// values worked out by hand. For the second, a Synthesiser appends tones and silences to a
// WavData, and the spans found are compared with the durations and pitches asked for.
class WavReaderTest : public TempFolderTest {
protected:
    WavData read(const std::string& name) const {
        WavData data;
        // A failed expectation does not stop the test: the caller then gets a default WavData,
        // with no samples.
        EXPECT_TRUE(readWav(path(name), data)) << name;
        return data;
    }
};

// writeRiff copies the id as it stands, so it must have exactly four characters. The body holds no
// padding.
struct Chunk {
    std::string id;
    std::vector<std::uint8_t> body;
};

// Lowest byte first: 0x1234 in 2 bytes gives 34 12. Higher bytes are dropped, and `bytes` may be
// at most 4, the width of the value.
void putLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

std::vector<std::uint8_t> formatChunk(int encoding, int channels, int rate, int bits,
                                      int extensibleEncoding = 0) {
    std::vector<std::uint8_t> body;
    putLe(body, encoding, 2);
    putLe(body, channels, 2);
    putLe(body, rate, 4);
    // Bytes per second, then bytes per frame: 88200 and 4 for 16-bit stereo at 22050 Hz.
    // parseFormat skips both fields.
    putLe(body, rate * channels * bits / 8, 4);
    putLe(body, channels * bits / 8, 2);
    putLe(body, bits, 2);
    if (encoding == 0xFFFE) {
        // The 22 bytes that follow: 2 for the bits, 4 for the speakers and 16 for the sub-format.
        // That sub-format starts at offset 24, where parseFormat looks for the real encoding.
        putLe(body, 22, 2);
        putLe(body, bits, 2);
        putLe(body, 3, 4); // front left and right
        putLe(body, extensibleEncoding, 2);
        for (std::uint8_t b :
             {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}) {
            body.push_back(b);
        }
    }
    return body;
}

void writeRiff(const std::string& path, const std::vector<Chunk>& chunks) {
    std::vector<std::uint8_t> body = {'W', 'A', 'V', 'E'};
    for (const Chunk& chunk : chunks) {
        body.insert(body.end(), chunk.id.begin(), chunk.id.end());
        putLe(body, static_cast<std::uint32_t>(chunk.body.size()), 4);
        body.insert(body.end(), chunk.body.begin(), chunk.body.end());
        // The size written above leaves out this padding. A body of 3 bytes is stored with size 3
        // but takes up 4, and readWav skips the extra byte by the same rule.
        if (chunk.body.size() % 2 == 1) {
            body.push_back(0);
        }
    }
    std::vector<std::uint8_t> file = {'R', 'I', 'F', 'F'};
    // Counts everything from "WAVE" on, but not the 8 bytes of "RIFF" and this size.
    putLe(file, static_cast<std::uint32_t>(body.size()), 4);
    file.insert(file.end(), body.begin(), body.end());
    writeFile(path, std::string(file.begin(), file.end()));
}

std::vector<std::uint8_t> pcm16(const std::vector<int>& values) {
    std::vector<std::uint8_t> out;
    for (int v : values) {
        // The cast wraps negative values to two's complement, so -1 is stored as FF FF.
        putLe(out, static_cast<std::uint16_t>(v), 2);
    }
    return out;
}

std::vector<std::uint8_t> float32(const std::vector<float>& values) {
    std::vector<std::uint8_t> out;
    for (float v : values) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        putLe(out, bits, 4);
    }
    return out;
}

TEST_F(WavReaderTest, ReadsOtherLayoutsAndEncodings) {
    const std::vector<std::uint8_t> odd = {'x', 'y', 'z'}; // padded to an even size
    writeRiff(path("stereo.wav"), {{"LIST", odd},
                                   {"fmt ", formatChunk(1, 2, 22050, 16)},
                                   {"fact", odd},
                                   {"data", pcm16({100, -1, -32768, 7, 32767, 9})},
                                   {"LIST", odd}});
    writeRiff(path("float.wav"), {{"fmt ", formatChunk(3, 1, 48000, 32)},
                                  {"data", float32({0.0f, 0.5f, -1.0f, 2.0f, -0.25f})}});
    writeRiff(path("extensible.wav"), {{"fmt ", formatChunk(0xFFFE, 2, 96000, 32, 3)},
                                       {"data", float32({1.0f, 0.0f, -0.5f, 0.0f})}});

    const WavData stereo = read("stereo.wav");
    EXPECT_EQ(stereo.sampleRate, 22050);
    EXPECT_EQ(stereo.channels, 2);
    // The first of each pair: the frames are (100, -1), (-32768, 7) and (32767, 9).
    EXPECT_EQ(stereo.samples, (std::vector<std::int16_t>{100, -32768, 32767}));

    const WavData mono = read("float.wav");
    EXPECT_EQ(mono.sampleRate, 48000);
    EXPECT_EQ(mono.bits, 32);
    // Floats are scaled by 32767 and rounded with halves away from zero: 0.5 gives 16383.5 and so
    // 16384, and -1 gives -32767. 2.0 is first clamped to 1.
    EXPECT_EQ(mono.samples, (std::vector<std::int16_t>{0, 16384, -32767, 32767, -8192}));

    const WavData extensible = read("extensible.wav");
    EXPECT_EQ(extensible.sampleRate, 96000);
    EXPECT_EQ(extensible.samples, (std::vector<std::int16_t>{32767, -16384}));
}

TEST_F(WavReaderTest, RefusesWhatItCannotReadAndLeavesTheDataAlone) {
    const auto data = pcm16({1, 2, 3, 4});
    writeRiff(path("eight-bit.wav"), {{"fmt ", formatChunk(1, 1, 8000, 8)}, {"data", data}});
    writeRiff(path("data-first.wav"), {{"data", data}, {"fmt ", formatChunk(1, 1, 8000, 16)}});
    writeRiff(path("no-data.wav"), {{"fmt ", formatChunk(1, 1, 8000, 16)}});
    writeRiff(path("short-format.wav"), {{"fmt ", {1, 0, 1, 0}}, {"data", data}});
    writeRiff(path("no-channels.wav"), {{"fmt ", formatChunk(1, 0, 8000, 16)}, {"data", data}});
    // Begins as a RIFF file should, but bytes 8 to 11 hold "AVI " in place of "WAVE".
    writeFile(path("text.wav"), "RIFF....AVI LIST");
    writeFile(path("empty.wav"), "");

    for (const char* name : {"missing.wav", "eight-bit.wav", "data-first.wav", "no-data.wav",
                             "short-format.wav", "no-channels.wav", "text.wav", "empty.wav"}) {
        WavData result;
        // Marker values that would show a partial write, since readWav may assign its result only
        // on success.
        result.sampleRate = 1234;
        result.samples = {5};
        EXPECT_FALSE(readWav(path(name), result)) << name;
        EXPECT_EQ(result.sampleRate, 1234) << name;
        EXPECT_EQ(result.samples, std::vector<std::int16_t>{5}) << name;
    }
}

// A recording an audio driver made of a square-wave speaker: its own sample rate, a constant
// offset, rounded edges, some noise.
struct Recording {
    const char* name;
    int sampleRate;
    // In 16-bit sample units, as is the offset. Offset and amplitude, with noise added, must stay
    // within 16 bits because tone() does not clamp.
    double amplitude;
    double offset;
    double smoothing; // 0 = sharp edges; closer to 1 = rounder
    double noise;     // peak noise as a share of the amplitude
};

class Synthesiser {
public:
    explicit Synthesiser(const Recording& r) : r_(r) { data_.sampleRate = r.sampleRate; }

    // The wave starts its period afresh on each call, while the smoothed level and the noise carry
    // over, so a rounded edge runs on into the next stretch.
    void tone(double seconds, double hertz) {
        const auto count = static_cast<std::size_t>(seconds * r_.sampleRate);
        for (std::size_t i = 0; i < count; ++i) {
            double target = 0;
            if (hertz > 0) {
                target = std::fmod(i * hertz / r_.sampleRate, 1.0) < 0.5 ? 1 : -1;
            }
            // With smoothing 0.6, a tone after silence reaches 0.4, 0.64, then 0.784 of its level;
            // with 0 it jumps there at once.
            level_ = r_.smoothing * level_ + (1 - r_.smoothing) * target;
            // A fixed seed and wrapping unsigned arithmetic give the same noise on every run. The
            // next line maps it to -1 to 1 before scaling.
            noiseState_ = noiseState_ * 1103515245u + 12345u;
            const double noise = ((noiseState_ >> 16) % 2001 / 1000.0 - 1) * r_.noise;
            const double value = r_.offset + r_.amplitude * (level_ + noise);
            data_.samples.push_back(static_cast<std::int16_t>(std::lround(value)));
        }
    }
    const WavData& data() const { return data_; }

private:
    Recording r_;
    WavData data_;
    double level_ = 0;
    std::uint32_t noiseState_ = 1;
};

TEST_F(WavReaderTest, FindsTonesInRecordingsFromOtherPrograms) {
    const Recording recordings[] = {
        {"quiet and clean", 44100, 300, 0, 0, 0},
        {"loud with an offset and round edges", 48000, 20000, -3000, 0.6, 0.01},
        {"offset, noise and soft edges", 22050, 3000, 1500, 0.3, 0.05},
        {"just below full scale", 96000, 32000, 500, 0.8, 0.002},
    };
    for (const Recording& r : recordings) {
        SCOPED_TRACE(r.name);
        Synthesiser s(r);
        s.tone(0.03, 0);
        s.tone(0.1367, 523);
        s.tone(0.0195, 0);
        s.tone(0.1367, 1047);
        s.tone(0.0195, 0);
        s.tone(0.3, 65);
        s.tone(0.05, 0);
        expectSpans(findTones(s.data()), {{0, 0.03, 0},
                                          {0.03, 0.1367, 523},
                                          {0.1667, 0.0195, 0},
                                          {0.1862, 0.1367, 1047},
                                          {0.3229, 0.0195, 0},
                                          {0.3424, 0.3, 65},
                                          {0.6424, 0.05, 0}});
    }
}

TEST_F(WavReaderTest, OnlyDropoutsLongerThanAboutTwoMillisecondsSplitATone) {
    const Recording clean = {"clean", 44100, 6000, 0, 0, 0};
    {
        Synthesiser s(clean);
        s.tone(0.1, 440);
        s.tone(0.001, 0);
        s.tone(0.1, 440);
        // The gap is 44 samples, within the 88 that findTones bridges at this rate. It still adds
        // to the time between crossings, so the pitch measures about 438 Hz.
        expectSpans(findTones(s.data()), {{0, 0.201, 440}});
    }
    {
        Synthesiser s(clean);
        s.tone(0.1, 440);
        // 176 samples, twice what is bridged.
        s.tone(0.004, 0);
        s.tone(0.1, 440);
        expectSpans(findTones(s.data()), {{0, 0.1, 440}, {0.1, 0.004, 0}, {0.104, 0.1, 440}});
    }
}

TEST_F(WavReaderTest, SilentRecordingIsOneSilence) {
    // The noise reaches at most 6 either side of 200, a swing of 12. That is below quietestSwing,
    // so no levels are sought and the offset does not count as sound.
    const Recording hiss = {"hiss", 44100, 300, 200, 0, 0.02};
    Synthesiser s(hiss);
    s.tone(0.5, 0);
    expectSpans(findTones(s.data()), {{0, 0.5, 0}});
    EXPECT_TRUE(findTones(WavData{}).empty());
}

} // namespace
} // namespace ttt3d::test
