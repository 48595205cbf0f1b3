#include "frontend/system/MonotonicClock.h"

#include <chrono>

namespace ttt3d::frontend {

// The C++ library's steady clock is the system's monotonic one on POSIX and on Windows alike.
std::int64_t monotonicNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace ttt3d::frontend
