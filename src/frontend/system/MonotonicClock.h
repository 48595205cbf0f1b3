// The system's clock that only goes forward, whatever is done to the time of day.
#pragma once

#include <cstdint>

namespace ttt3d::frontend {

// Nanoseconds since a moment the system chose; only differences between two readings mean
// anything.
std::int64_t monotonicNanos();

} // namespace ttt3d::frontend
