// Reading and writing PNG files of 8-bit RGB pixels: the screen dumps and the reference
// images they are compared with.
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

// Any colour type of 8 bits a channel or fewer (16-bit ones are cut to 8) is turned into RGB;
// alpha is dropped. False for a missing, damaged or truncated file; `image` is then left as it
// was.
bool readPng(const std::string& path, RgbImage& image);

} // namespace ttt3d::media
