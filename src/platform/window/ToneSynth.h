// The speaker as samples: the tones the machine scheduled on the host's clock, sounded as
// square waves by a sound device that runs on a clock of its own.
#pragma once

#include "platform/Host.h"

#include <array>
#include <cstdint>

namespace ttt3d::window {

class ToneSynth {
public:
    // The music player keeps at most 38 entries ahead and a beep comes only after them; the
    // rest is room for tones the device clock has not reached yet.
    static constexpr int capacity = 128;
    // How far the two clocks may drift apart before silence is used to bring them together
    // again, and how far before they are put together at once, even in the middle of a tone.
    static constexpr double driftTolerance = 4000.0; // microseconds
    static constexpr double resyncDistance = 100000.0;
    // Catching up through a silence leaves at least this much of it, so notes stay apart.
    static constexpr double shortestSilence = 5000.0;

    ToneSynth(int sampleRate, std::int16_t amplitude);

    // A tone of `hertz` (0: none) from `start` for `length`. Tones come in order of start;
    // false (and the tone dropped) when the schedule is full.
    bool add(Micros start, Micros length, int hertz);
    // Nothing scheduled from `from` on sounds; a tone already sounding stops there.
    void silence(Micros from);
    int scheduled() const { return count_; }

    // Fills `count` samples. `due` is the host time the first of them stands for by the
    // device's pace; the synth follows it sample by sample, holding back or skipping ahead
    // only while nothing sounds, so every tone keeps its exact length and pitch.
    void render(std::int16_t* samples, int count, double due);
    // Host time of the next sample to be rendered.
    double position() const { return position_; }

private:
    struct Tone {
        Micros start;
        Micros end;
        int hertz;
        std::uint32_t serial;
    };
    Tone& at(int index) { return tones_[(head_ + index) % capacity]; }
    // Drops the tones that ended before the position and starts a late one there; true when
    // the first tone left sounds at the position.
    bool sounding();

    double step_;
    std::int16_t amplitude_;
    std::array<Tone, capacity> tones_{};
    int head_ = 0;
    int count_ = 0;
    bool started_ = false;
    double position_ = 0;
    std::uint32_t serial_ = 0;
    // The square wave's phase (0..1) and the tone it belongs to, so every tone starts on its
    // rising edge.
    double phase_ = 0;
    double phaseStep_ = 0;
    std::uint32_t phaseOf_ = 0;
};

} // namespace ttt3d::window
