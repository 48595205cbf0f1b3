#include "support/WavReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

namespace ttt3d::test {

namespace {

constexpr int formatPcm = 1;
constexpr int formatFloat = 3;
constexpr int formatExtensible = 0xFFFE;

std::uint32_t littleEndian(const std::uint8_t* at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        value = (value << 8) | at[i];
    }
    return value;
}

class File {
public:
    explicit File(const std::string& path) : file_(std::fopen(path.c_str(), "rb")) {}
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File() {
        if (file_ != nullptr) {
            std::fclose(file_);
        }
    }
    std::FILE* get() const { return file_; }

private:
    std::FILE* file_;
};

struct Format {
    int encoding = 0; // formatPcm or formatFloat
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

bool parseFormat(const std::uint8_t* chunk, std::uint32_t size, Format& format) {
    if (size < 16) {
        return false;
    }
    format.encoding = static_cast<int>(littleEndian(chunk, 2));
    format.channels = static_cast<int>(littleEndian(chunk + 2, 2));
    format.sampleRate = static_cast<int>(littleEndian(chunk + 4, 4));
    format.bits = static_cast<int>(littleEndian(chunk + 14, 2));
    if (format.encoding == formatExtensible) {
        // The real encoding is the first two bytes of the sub-format GUID.
        if (size < 26) {
            return false;
        }
        format.encoding = static_cast<int>(littleEndian(chunk + 24, 2));
    }
    const bool pcm16 = format.encoding == formatPcm && format.bits == 16;
    const bool float32 = format.encoding == formatFloat && format.bits == 32;
    return (pcm16 || float32) && format.channels >= 1 && format.sampleRate > 0;
}

std::int16_t fromFloat(float value) {
    if (!(value == value)) {
        return 0; // NaN
    }
    const float clamped = std::clamp(value, -1.0f, 1.0f);
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

// Reads the first channel of `size` bytes of sample frames; a size running past the end of
// the file (as a recorder that never finished its header leaves it) reads to the end.
bool readSamples(std::FILE* file, std::uint32_t size, const Format& format,
                 std::vector<std::int16_t>& samples) {
    const std::size_t sampleBytes = static_cast<std::size_t>(format.bits) / 8;
    const std::size_t frameBytes = sampleBytes * format.channels;
    std::array<std::uint8_t, 64 * 1024> block{};
    const std::size_t framesPerBlock = block.size() / frameBytes;
    if (framesPerBlock == 0) {
        return false;
    }
    std::size_t framesLeft = size / frameBytes;
    while (framesLeft > 0) {
        const std::size_t want = std::min(framesLeft, framesPerBlock);
        const std::size_t got = std::fread(block.data(), frameBytes, want, file);
        for (std::size_t frame = 0; frame < got; ++frame) {
            const std::uint8_t* at = block.data() + frame * frameBytes;
            if (format.encoding == formatPcm) {
                samples.push_back(static_cast<std::int16_t>(littleEndian(at, 2)));
            } else {
                const std::uint32_t bits = littleEndian(at, 4);
                float value = 0;
                std::memcpy(&value, &bits, sizeof value);
                samples.push_back(fromFloat(value));
            }
        }
        if (got < want) {
            break;
        }
        framesLeft -= got;
    }
    return true;
}

} // namespace

bool readWav(const std::string& path, WavData& data) {
    const File file(path);
    if (file.get() == nullptr) {
        return false;
    }
    std::uint8_t riff[12];
    if (std::fread(riff, 1, sizeof riff, file.get()) != sizeof riff ||
        std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) {
        return false;
    }
    Format format;
    bool haveFormat = false;
    for (;;) {
        std::uint8_t header[8];
        if (std::fread(header, 1, sizeof header, file.get()) != sizeof header) {
            return false; // no data chunk
        }
        const std::uint32_t size = littleEndian(header + 4, 4);
        if (std::memcmp(header, "fmt ", 4) == 0) {
            std::array<std::uint8_t, 40> chunk{};
            const std::size_t wanted = std::min<std::size_t>(size, chunk.size());
            if (std::fread(chunk.data(), 1, wanted, file.get()) != wanted ||
                !parseFormat(chunk.data(), size, format)) {
                return false;
            }
            haveFormat = true;
            const long rest = static_cast<long>(size - wanted) + static_cast<long>(size & 1);
            if (rest > 0 && std::fseek(file.get(), rest, SEEK_CUR) != 0) {
                return false;
            }
        } else if (std::memcmp(header, "data", 4) == 0) {
            if (!haveFormat) {
                return false;
            }
            WavData read;
            read.sampleRate = format.sampleRate;
            read.channels = format.channels;
            read.bits = format.bits;
            if (!readSamples(file.get(), size, format, read.samples)) {
                return false;
            }
            data = std::move(read);
            return true;
        } else {
            const long skip = static_cast<long>(size) + static_cast<long>(size & 1);
            if (std::fseek(file.get(), skip, SEEK_CUR) != 0) {
                return false;
            }
        }
    }
}

namespace {

// A handful of stray samples (a click, an overshoot) must not set the level of the whole
// recording: the extremes are taken where at least this many samples reach them.
constexpr std::int64_t extremeCount = 32;
// Below this swing a recording counts as silent throughout.
constexpr int quietestSwing = 16;

struct Levels {
    double rest = 0;      // the level of silence, half way between the wave's two levels
    double threshold = 0; // distance from `rest` that counts as sounding
};

bool findLevels(const std::vector<std::int16_t>& samples, Levels& levels) {
    std::vector<std::int64_t> histogram(65536, 0);
    for (std::int16_t sample : samples) {
        ++histogram[sample + 32768];
    }
    const auto n = static_cast<std::int64_t>(samples.size());
    const std::int64_t needed = std::min(extremeCount, std::max<std::int64_t>(n, 1));
    int low = 0;
    for (std::int64_t count = 0; low < 65536; ++low) {
        count += histogram[low];
        if (count >= needed) {
            break;
        }
    }
    int high = 65535;
    for (std::int64_t count = 0; high >= 0; --high) {
        count += histogram[high];
        if (count >= needed) {
            break;
        }
    }
    const int swing = high - low;
    if (swing < quietestSwing) {
        return false;
    }
    levels.rest = (high + low) / 2.0 - 32768;
    // An eighth of the wave's amplitude keeps noise and ringing out, while tones down to an
    // eighth of the loudest one still count.
    levels.threshold = swing / 16.0;
    return true;
}

enum class Side { none, low, high };

Side sideOf(double value, const Levels& levels) {
    if (value > levels.rest + levels.threshold) {
        return Side::high;
    }
    if (value < levels.rest - levels.threshold) {
        return Side::low;
    }
    return Side::none;
}

// The fractional sample position where the signal last passed the resting level before
// sample `reached`, the first one found on the new side.
double crossing(const std::vector<std::int16_t>& samples, std::size_t reached, double rest) {
    const bool rising = samples[reached] > rest;
    std::size_t before = reached;
    while (before > 0 && (samples[before - 1] > rest) == rising) {
        --before;
    }
    if (before == 0) {
        return 0;
    }
    const double a = samples[before - 1] - rest;
    const double b = samples[before] - rest;
    return static_cast<double>(before - 1) + a / (a - b);
}

double frequencyOf(const std::vector<std::int16_t>& samples, std::size_t first, std::size_t end,
                   const Levels& levels, int sampleRate) {
    Side side = Side::none;
    double firstCrossing = 0;
    double lastCrossing = 0;
    std::int64_t crossings = 0;
    for (std::size_t i = first; i < end; ++i) {
        const Side now = sideOf(samples[i], levels);
        if (now == Side::none || now == side) {
            continue;
        }
        if (side != Side::none) {
            lastCrossing = crossing(samples, i, levels.rest);
            if (crossings == 0) {
                firstCrossing = lastCrossing;
            }
            ++crossings;
        }
        side = now;
    }
    if (crossings >= 2) {
        return (crossings - 1) * 0.5 * sampleRate / (lastCrossing - firstCrossing);
    }
    // Too short for a full period: count the half periods over the whole run instead.
    return (crossings + 1) * 0.5 * sampleRate / static_cast<double>(end - first);
}

} // namespace

std::vector<ToneSpan> findTones(const WavData& data) {
    std::vector<ToneSpan> spans;
    const std::vector<std::int16_t>& samples = data.samples;
    if (samples.empty() || data.sampleRate <= 0) {
        return spans;
    }
    const double rate = data.sampleRate;
    auto addSpan = [&](std::size_t from, std::size_t to, double hertz) {
        if (to <= from) {
            return;
        }
        if (!spans.empty() && spans.back().hertz == 0 && hertz == 0) {
            spans.back().length += (to - from) / rate;
            return;
        }
        spans.push_back({from / rate, (to - from) / rate, hertz});
    };

    Levels levels;
    if (!findLevels(samples, levels)) {
        addSpan(0, samples.size(), 0);
        return spans;
    }
    const auto bridgeable = static_cast<std::size_t>(rate * 0.002);
    std::size_t quietEnd = 0; // end of the last sounding run, start of the silence after it
    std::size_t i = 0;
    while (i < samples.size()) {
        if (sideOf(samples[i], levels) == Side::none) {
            ++i;
            continue;
        }
        const std::size_t runStart = i;
        std::size_t runEnd = i + 1; // one past the last sounding sample
        for (std::size_t j = i + 1; j < samples.size() && j - runEnd <= bridgeable; ++j) {
            if (sideOf(samples[j], levels) != Side::none) {
                runEnd = j + 1;
            }
        }
        addSpan(quietEnd, runStart, 0);
        addSpan(runStart, runEnd, frequencyOf(samples, runStart, runEnd, levels, data.sampleRate));
        quietEnd = runEnd;
        i = runEnd;
    }
    addSpan(quietEnd, samples.size(), 0);
    return spans;
}

} // namespace ttt3d::test
