// Bounds on coordinates inside the raster code, so that its arithmetic cannot overflow.
#pragma once

#include <algorithm>
#include <cstdint>

namespace ttt3d::raster {

// Points farther off than this are pulled in to it. Nothing drawn from that far reaches the
// screen in any use of the game, and in 64-bit arithmetic the products of two such
// distances still fit.
inline constexpr std::int64_t reach = std::int64_t{1} << 30;

inline std::int64_t withinReach(std::int64_t coordinate) {
    return std::clamp(coordinate, -reach, reach);
}

} // namespace ttt3d::raster
