// The 8x8 glyphs of the text cells.
#pragma once

#include <array>
#include <cstdint>

namespace ttt3d::machine {

// Eight rows, top first; in each row bit 7 is the leftmost pixel. Printable ASCII (32..126)
// has its own glyph; every other byte shows as a blank cell.
using Glyph = std::array<std::uint8_t, 8>;

const Glyph& characterGlyph(unsigned char character);

} // namespace ttt3d::machine
