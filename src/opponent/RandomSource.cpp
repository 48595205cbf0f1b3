#include "opponent/RandomSource.h"

#include <cstring>

namespace ttt3d {

namespace {

constexpr std::uint32_t stateMask = 0xFFFFFF;
constexpr std::uint64_t multiplier = 0xFD43FD;
constexpr std::uint64_t increment = 0xC39EC3;
constexpr float stateRange = 16777216.0f; // 2^24

} // namespace

void RandomSource::seedRandom(double value) {
    std::uint64_t bits = 0;
    static_assert(sizeof bits == sizeof value);
    // memcpy rather than std::bit_cast: not every standard library this builds with has it.
    std::memcpy(&bits, &value, sizeof bits);
    const auto highWord = static_cast<std::uint32_t>((bits >> 48) & 0xFFFF);
    const auto nextWord = static_cast<std::uint32_t>((bits >> 32) & 0xFFFF);
    const std::uint32_t mixed = highWord ^ nextWord;
    state_ = ((mixed << 8) | (state_ & 0xFF)) & stateMask;
}

float RandomSource::nextRandom() {
    state_ = static_cast<std::uint32_t>((state_ * multiplier + increment) & stateMask);
    // Exact: the state has at most 24 significant bits, which a float holds without loss.
    return static_cast<float>(state_) / stateRange;
}

} // namespace ttt3d
