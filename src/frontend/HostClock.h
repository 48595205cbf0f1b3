// A real-time front end's clock: microseconds since the run began, shared by the machine's
// thread and the sound device's.
#pragma once

#include "frontend/system/MonotonicClock.h"
#include "machine/Host.h"

#include <cstdint>

namespace ttt3d::frontend {

class HostClock {
public:
    HostClock() : start_(monotonicNanos()) {}
    machine::Micros now() const { return (monotonicNanos() - start_) / nanosPerMicro; }

private:
    static constexpr std::int64_t nanosPerMicro = 1000;

    std::int64_t start_;
};

} // namespace ttt3d::frontend
