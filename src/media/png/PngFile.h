// Writing PNG files of 8-bit RGB pixels: the screen dumps and screenshots.
#pragma once

#include "machine/RgbImage.h"

#include <cstdio>
#include <string>

namespace ttt3d::png {

// False on any failure, including an image whose pixel buffer does not match its size and a
// libpng that cannot be loaded (the first picture written loads it).
bool writePng(const std::string& path, const machine::RgbImage& image);
// The same into a file the caller opened, and flushes and closes.
bool writePng(std::FILE* file, const machine::RgbImage& image);

} // namespace ttt3d::png
