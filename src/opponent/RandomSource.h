// The random numbers of the computer's choices: one generator, seeded once a run, so that a
// run's keys always give the same game.
#pragma once

#include <cstdint>

namespace ttt3d {

// Linear congruential generator with a 24-bit state. Its increment is odd and its multiplier
// minus one divisible by four, so it visits every state before repeating; the random reply
// relies on that to find any free box eventually.
class RandomSource {
public:
    // Only bits 8-23 of the state are replaced; the low byte carries over from before.
    void seedRandom(double value);
    // Advances the state, then returns it scaled into [0, 1).
    float nextRandom();
    std::uint32_t state() const { return state_; }

private:
    std::uint32_t state_ = 327680;
};

} // namespace ttt3d
