// Writing PNG files of 8-bit RGB pixels: the screen dumps and screenshots.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace ttt3d::media {

// Rows top first, three bytes (red, green, blue) a pixel, no padding between rows.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

// False on any failure, including an image whose pixel buffer does not match its size.
bool writePng(const std::string& path, const RgbImage& image);
// The same into a file the caller opened, and flushes and closes.
bool writePng(std::FILE* file, const RgbImage& image);

} // namespace ttt3d::media
