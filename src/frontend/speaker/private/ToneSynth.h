// The speaker as samples: the tones the machine scheduled on the host's clock, placed on the
// sound device's own sample clock, which runs at a pace of its own.
//
// A tone is placed once, when it is added, and every one of its samples is then rendered: the
// device can neither pass a tone nor cut it. Tones that follow one another closely (a tune)
// keep their spacing to the sample, whatever the device's pace; only after a longer gap does
// the schedule move to where the device's clock has got to.
#pragma once

#include "machine/Host.h"

#include <array>
#include <cstdint>

namespace ttt3d::speaker {

class ToneSynth {
public:
    // The music player keeps at most 38 entries ahead and a beep comes only after them; the
    // rest is room for tones a device slower than the host's clock has not reached yet.
    static constexpr int capacity = 128;
    // A tone that starts at most this long after the previous one ended belongs to its tune and
    // keeps its place relative to it. After a longer gap at least this much of the gap stays.
    static constexpr machine::Micros chainGap = 50'000;

    ToneSynth(int sampleRate, std::int16_t amplitude);

    // A new device stream: nothing is scheduled, its first sample stands for host time `due`
    // until the first render says otherwise, and no tone starts in its first `leadIn` samples
    // (a sound server may not play the very start of a stream).
    void restart(double due, std::int64_t leadIn = 0);

    // A tone of `hertz` (0: none) from `start` for `length`. Tones come in order of start;
    // false (and the tone dropped) when the schedule is full.
    bool add(machine::Micros start, machine::Micros length, int hertz);
    // Nothing scheduled from `from` on sounds; a tone already sounding stops there, or at the
    // next sample to be rendered if the device has passed that point.
    void silence(machine::Micros from);
    // Tones placed and not yet wholly rendered.
    int scheduled() const { return count_; }

    // Fills the next `count` samples of the stream. `due` is the host time the first of them
    // stands for by the device's pace; it places tones added from now on.
    void render(std::int16_t* samples, int count, double due);

    // Samples rendered since the restart.
    std::int64_t rendered() const { return rendered_; }
    // How much later than its start the tone added last was placed, by the device's pace as
    // it was then known (microseconds, 0 or more).
    double lastLateness() const { return lastLateness_; }

private:
    struct Tone {
        std::int64_t first; // sample index
        std::int64_t end;   // one past the last sample
        int hertz;
        machine::Micros hostStart; // host time
        machine::Micros hostEnd;   // host time
    };
    Tone& at(int index) { return tones_[(head_ + index) % capacity]; }
    std::int64_t samplesIn(double micros) const;
    // The sample that host time `t` falls on by the device's pace.
    std::int64_t sampleAt(double t) const;

    double step_; // microseconds per sample
    int sampleRate_;
    std::int16_t amplitude_;
    std::array<Tone, capacity> tones_{};
    int head_ = 0;
    int count_ = 0;
    std::int64_t rendered_ = 0;
    std::int64_t earliest_ = 0;
    double due_ = 0; // host time of sample rendered_
    // The tone added last, which the next tone of a tune is placed after.
    bool hasLast_ = false;
    Tone last_{};
    double lastLateness_ = 0;
};

} // namespace ttt3d::speaker
