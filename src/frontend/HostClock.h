// A real-time front end's clock: microseconds since the run began, shared by the machine's
// thread and the sound device's.
#pragma once

#include "machine/Host.h"

#include <chrono>

namespace ttt3d::frontend {

class HostClock {
public:
    HostClock() : start_(std::chrono::steady_clock::now()) {}
    machine::Micros now() const {
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::steady_clock::now() - start_)
            .count();
    }

private:
    std::chrono::steady_clock::time_point start_;
};

} // namespace ttt3d::frontend
