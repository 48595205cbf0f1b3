#include "platform/window/ToneSynth.h"

#include <algorithm>
#include <cmath>

namespace ttt3d::window {

ToneSynth::ToneSynth(int sampleRate, std::int16_t amplitude)
    : step_(1'000'000.0 / sampleRate), amplitude_(amplitude) {}

bool ToneSynth::add(Micros start, Micros length, int hertz) {
    if (length <= 0 || hertz <= 0) {
        return true;
    }
    if (count_ == capacity) {
        return false;
    }
    tones_[(head_ + count_) % capacity] = {start, start + length, hertz, ++serial_};
    ++count_;
    return true;
}

void ToneSynth::silence(Micros from) {
    while (count_ > 0 && at(count_ - 1).start >= from) {
        --count_;
    }
    if (count_ > 0 && at(count_ - 1).end > from) {
        at(count_ - 1).end = from;
    }
}

bool ToneSynth::sounding() {
    // A sample belongs to the tone its middle falls in, which keeps every boundary on one
    // sample whatever the rounding of the position.
    const double middle = position_ + step_ / 2;
    while (count_ > 0) {
        Tone& tone = at(0);
        const double late = position_ - step_ / 2 - static_cast<double>(tone.start);
        if (tone.serial != phaseOf_ && late > 0 && late <= resyncDistance) {
            // Queued just after the device passed its start (the device ran a little ahead):
            // it sounds whole, that much later.
            const auto shift = static_cast<Micros>(std::ceil(late));
            tone.start += shift;
            tone.end += shift;
        }
        if (static_cast<double>(tone.end) > middle) {
            break;
        }
        head_ = (head_ + 1) % capacity;
        --count_;
    }
    return count_ > 0 && static_cast<double>(at(0).start) <= middle;
}

void ToneSynth::render(std::int16_t* samples, int count, double due) {
    if (!started_) {
        started_ = true;
        position_ = due;
    }
    for (int i = 0; i < count; ++i) {
        const double target = due + i * step_;
        const double ahead = position_ - target;
        if (ahead > resyncDistance || ahead < -resyncDistance) {
            position_ = target;
        }
        bool on = sounding();
        if (!on) {
            if (position_ - target > driftTolerance) {
                // The device runs ahead of the host's clock: wait for the clock in silence.
                samples[i] = 0;
                continue;
            }
            if (target - position_ > driftTolerance) {
                // Behind: catch up through the silence, keeping a little of it before the
                // next tone.
                double next = target;
                if (count_ > 0) {
                    next = std::min(next, static_cast<double>(at(0).start) - shortestSilence);
                }
                if (next > position_) {
                    position_ = next;
                    on = sounding();
                }
            }
        }
        if (on) {
            const Tone& tone = at(0);
            if (phaseOf_ != tone.serial) {
                phaseOf_ = tone.serial;
                phase_ = 0;
                phaseStep_ = tone.hertz * step_ / 1'000'000.0;
            }
            samples[i] = phase_ < 0.5 ? amplitude_ : static_cast<std::int16_t>(-amplitude_);
            phase_ += phaseStep_;
            phase_ -= std::floor(phase_);
        } else {
            samples[i] = 0;
        }
        position_ += step_;
    }
}

} // namespace ttt3d::window
