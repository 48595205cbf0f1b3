// A picture of few colours as a sixel image: each of its colours a register, each band of six
// rows one run-length coded line per colour. Plain computation, and cheap: a 640x400 picture
// of the screen's four colours is a few hundred thousand steps.
#pragma once

#include "machine/RgbImage.h"

#include <string>

namespace ttt3d::terminal {

// A sixel image is sent in bands of this many pixel rows: the picture is padded with black
// rows to a whole number of them.
inline constexpr int sixelBand = 6;

// Appends the sixel image of `native` enlarged `scale` times both ways, every pixel a square
// block, padded with black rows to whole bands, to `out`: to be shown from the terminal's
// cursor on, pixel for pixel. `native` holds at most 256 colours.
void appendSixel(const machine::RgbImage& native, int scale, std::string& out);

} // namespace ttt3d::terminal
