// The tones asked for before the sound device has opened, held to be played once it has: a
// front end may show its first picture before it waits for its device (the window's speaker,
// the page's Web Audio), and the title's tune is not to lose its first notes meanwhile.
#pragma once

#include "machine/Host.h"

#include <array>

namespace ttt3d::frontend {

class ToneHold {
public:
    struct Tone {
        machine::Micros start = 0;
        machine::Micros length = 0;
        int hertz = 0;
    };
    // Room for the tones of the title's tune and more; further tones are dropped. A hand-over
    // fits into the speaker's schedule (ToneSynth).
    static constexpr int capacity = 128;
    // The tones handed over, oldest first.
    struct Held {
        std::array<Tone, capacity> tones{};
        int count = 0;
    };

    // Holds the tones asked for from now on, until release or drop.
    void hold();
    bool holding() const { return holding_; }

    // While holding, keeps the tone (or drops it when full) and returns true: the caller
    // sends it nowhere else. Otherwise false: the tone is for the device.
    bool sound(machine::Micros start, machine::Micros length, int hertz);
    // While holding, cuts the tones held as a device's schedule would (none sounds from
    // `from` on, and one sounding then stops there) and returns true; otherwise false.
    bool silence(machine::Micros from);
    // Drops the tones held so far; holding goes on.
    void clear() { held_.count = 0; }

    // The device has opened: holding ends, and the tones held are for it to play.
    Held release();
    // The device did not open, or closed: holding ends, and the tones held are dropped.
    void drop();

private:
    bool holding_ = false;
    Held held_;
};

} // namespace ttt3d::frontend
