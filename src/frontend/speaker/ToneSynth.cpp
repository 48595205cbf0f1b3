/*
 * Turns tones timed on the host's clock into square-wave samples counted from the stream's
 * restart. add() fixes a tone's sample range and appends it to a ring; render() plays from the
 * head and drops finished tones, while silence() trims the tail. Each render() also renews
 * rendered_ and due_, the pair by which sampleAt() maps host times to samples. Nothing here locks,
 * so a caller rendering on another thread must serialise the calls.
 */
#include "frontend/speaker/private/ToneSynth.h"

#include <algorithm>
#include <cmath>

namespace ttt3d::speaker {

ToneSynth::ToneSynth(int sampleRate, std::int16_t amplitude)
    : step_(1'000'000.0 / sampleRate), sampleRate_(sampleRate), amplitude_(amplitude) {}

void ToneSynth::restart(double due, std::int64_t leadIn) {
    earliest_ = leadIn;
    head_ = 0;
    count_ = 0;
    rendered_ = 0;
    due_ = due;
    hasLast_ = false;
    lastLateness_ = 0;
}

std::int64_t ToneSynth::samplesIn(double micros) const {
    return std::llround(micros / step_);
}

std::int64_t ToneSynth::sampleAt(double t) const {
    return rendered_ + samplesIn(t - due_);
}

bool ToneSynth::add(machine::Micros start, machine::Micros length, int hertz) {
    if (length <= 0 || hertz <= 0) {
        // A rest takes no slot and leaves last_ alone, so the next tone measures its gap from the
        // last sounding one.
        return true;
    }
    if (count_ == capacity) {
        return false;
    }
    const std::int64_t onTime = sampleAt(static_cast<double>(start));
    std::int64_t first = onTime;
    if (hasLast_) {
        const machine::Micros gap = start - last_.hostEnd;
        if (gap <= chainGap) {
            // Counting from where the previous tone was really placed carries its delay along: a
            // start 100'000 microseconds after the previous one lands 4'800 samples after it at
            // 48'000 Hz.
            first = last_.first + samplesIn(static_cast<double>(start - last_.hostStart));
        } else {
            first = std::max(first, last_.end + samplesIn(chainGap));
        }
    }
    // A device that ran ahead has rendered the place already: the tone, and the rest of its
    // tune with it, sounds whole a little later.
    first = std::max(first, std::max(rendered_, earliest_));
    last_ = {first, first + samplesIn(static_cast<double>(length)), hertz, start, start + length};
    hasLast_ = true;
    lastLateness_ = static_cast<double>(std::max<std::int64_t>(first - onTime, 0)) * step_;
    at(count_) = last_;
    ++count_;
    return true;
}

void ToneSynth::silence(machine::Micros from) {
    // Trimming from the tail relies on tones having been added in order of start.
    while (count_ > 0 && at(count_ - 1).hostStart >= from) {
        --count_;
    }
    if (count_ == 0) {
        hasLast_ = false;
        return;
    }
    Tone& tone = at(count_ - 1);
    if (tone.hostEnd > from) {
        const std::int64_t cut = tone.first + samplesIn(static_cast<double>(from - tone.hostStart));
        tone.end = std::max(cut, std::max(rendered_, tone.first));
        tone.hostEnd = from;
    }
    // The next add() must chain to the tone as shortened, not to one already removed.
    last_ = tone;
}

void ToneSynth::render(std::int16_t* samples, int count, double due) {
    due_ = due;
    for (int i = 0; i < count; ++i) {
        const std::int64_t n = rendered_ + i;
        while (count_ > 0 && at(0).end <= n) {
            head_ = (head_ + 1) % capacity;
            --count_;
        }
        std::int16_t value = 0;
        if (count_ > 0 && at(0).first <= n) {
            // The phase from the tone's own first sample: every tone starts on its rising edge
            // and no rounding builds up over a long one.
            const Tone& tone = at(0);
            const auto cycles = (n - tone.first) * tone.hertz;
            // At 48'000 Hz, sample 54 of a 440 Hz tone gives 23'760, doubled 47'520, so high;
            // sample 55 gives 48'400, so low.
            const bool high = (cycles % sampleRate_) * 2 < sampleRate_;
            value = high ? amplitude_ : static_cast<std::int16_t>(-amplitude_);
        }
        samples[i] = value;
    }
    rendered_ += count;
    due_ = due + count * step_;
    while (count_ > 0 && at(0).end <= rendered_) {
        head_ = (head_ + 1) % capacity;
        --count_;
    }
}

} // namespace ttt3d::speaker
