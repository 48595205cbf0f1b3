// A picture as 8-bit RGB pixels: what the screen shows, ready for a file or a window.
#pragma once

#include <cstdint>
#include <vector>

namespace ttt3d::machine {

// Rows top first, three bytes (red, green, blue) a pixel, no padding between rows.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

} // namespace ttt3d::machine
