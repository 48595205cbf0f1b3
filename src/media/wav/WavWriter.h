// A recording of the speaker: 16-bit mono PCM at 44,100 Hz, written as the tones come, so a
// run of any length needs no more memory than one small buffer.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

namespace ttt3d::wav {

using Micros = std::int64_t; // microseconds since the program's start

inline constexpr int wavSampleRate = 44100;
// Loud enough to hear, far enough from full scale that a square wave never sounds harsh.
inline constexpr std::int16_t wavAmplitude = 6000;

// The sample that time t falls in. Every boundary goes through this one rounding, so tones
// that follow one another join without a gap or drift.
constexpr std::int64_t sampleIndex(Micros t) {
    return t <= 0 ? 0 : t * wavSampleRate / 1000000;
}

// Puts the header of the recording that is open in this process (the latest opened) right for
// the samples its file holds, for the handler of a signal that kills the process: it makes only
// async-signal-safe calls. Nothing into a pipe, or while no recording is open.
void repairHeaderAfterCrash();

// The most samples a file holds with its true sizes, whose RIFF sizes are 32 bits: some
// thirteen and a half hours. A stream, whose header gives no sizes, holds any number.
inline constexpr std::int64_t wavLargestSamples = (0xFFFFFFFFll - 44) / 2;

class WavWriter {
public:
    WavWriter() = default;
    // A writer whose files hold at most `largestSamples` samples, fewer than a WAV file can.
    explicit WavWriter(std::int64_t largestSamples) : largestSamples_(largestSamples) {}
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;
    ~WavWriter(); // closes if still open (without padding)

    // False if the file cannot be created. A recording still open is closed first. Into a
    // file that cannot seek (a pipe) the header gives 0xFFFFFFFF for both sizes, as streaming
    // writers do, and a reader takes the samples up to the end of the stream.
    bool open(const std::string& path);
    // As open(path), into a stream already open for writing (standard output, say), which the
    // writer closes; false for a null one.
    bool open(std::FILE* file);
    bool isOpen() const { return file_ != nullptr; }
    // The errno of the first write, seek or close that failed since open, 0 while every one
    // succeeded; EFBIG once a file holds the most samples it can, complete with them. After a
    // failure nothing more is written; the calls still keep the time.
    int error() const { return error_; }

    // A tone from `start` for `length` (hertz 0 = silence). Calls come with non-decreasing
    // start times; the time before `start` not yet written is silence. A tone that starts
    // before the previous one has ended cuts it off there, as the speaker would.
    void tone(Micros start, Micros length, int hertz);
    // Everything from `at` on is dropped (the speaker was stopped): what was already written
    // beyond that sample is truncated; in a pipe it stays, and what follows comes after it.
    void stopAt(Micros at);
    // Makes the file complete as it stands (header sizes right, data flushed) without
    // closing; writing may go on afterwards.
    void flush();
    // Writes silence up to `end` if the file is shorter, finalises the header, closes. After a
    // failed write the header gives the samples that did reach the file, where it can.
    void close(Micros end);

private:
    static constexpr int bufferSamples = 4096;

    void writeSamplesUpTo(std::int64_t endSample, int hertz);
    void put(std::int16_t sample);
    void flushBuffer();
    void finish();
    bool check(bool succeeded);
    bool check(bool succeeded, int failure);

    std::int64_t largestSamples_ = wavLargestSamples;
    std::FILE* file_ = nullptr;
    bool streaming_ = false; // the file cannot seek: the header is written once, up front
    int error_ = 0;
    // Samples in the file, counting those still in the buffer.
    std::int64_t samples_ = 0;
    int buffered_ = 0;
    std::array<std::uint8_t, bufferSamples * 2> buffer_{};
};

} // namespace ttt3d::wav
