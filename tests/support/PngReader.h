// Reading PNG files back as 8-bit RGB, to compare the program's dumps and screenshots with
// what they should show.
#pragma once

#include "media/png/PngFile.h"

#include <string>

namespace ttt3d::test {

// Any colour type of 8 bits a channel or fewer (16-bit ones are cut to 8) is turned into RGB;
// alpha is dropped. False for a missing, damaged or truncated file; `image` is then left as it
// was.
bool readPng(const std::string& path, machine::RgbImage& image);

} // namespace ttt3d::test
