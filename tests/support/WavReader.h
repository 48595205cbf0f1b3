// Reading WAV recordings back and finding the tones in them, to check what the speaker
// played against what was meant.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ttt3d::test {

struct WavData {
    int sampleRate = 0;
    int channels = 0;
    int bits = 0;                      // bits a sample as stored in the file
    std::vector<std::int16_t> samples; // one channel (the left one of a stereo file)
};

// 16-bit integer PCM or 32-bit float PCM (scaled to 16 bits), any number of channels, chunks
// in any order around the format and data chunks. False for anything else or a damaged file;
// `data` is then left as it was.
bool readWav(const std::string& path, WavData& data);

struct ToneSpan {
    double start;  // seconds
    double length; // seconds
    double hertz;  // 0 = silence
};

// Splits the recording into alternating runs of silence and sound, covering all of it. A
// sounding run is a square wave (or something close: rounded edges, ringing, a constant
// offset, any amplitude) whose level stays clear of the resting level; a dip shorter than
// about 2 ms does not end it. Its frequency comes from the spacing of its first and last
// crossings of the resting level, so partial periods at the ends do not bias it.
std::vector<ToneSpan> findTones(const WavData& data);

} // namespace ttt3d::test
