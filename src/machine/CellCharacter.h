// The characters of the graphics screen as its pixels show them: a text cell whose 8x8
// pixels are exactly one glyph of the machine's character set in one colour on another (or a
// cell of one colour, a blank) is that character, whatever drew it.
#pragma once

#include "machine/raster/Raster.h"

namespace ttt3d::machine {

struct CellCharacter {
    char character = ' ';
    // Colour indices 0..3; a blank's foreground is its background.
    int foreground = 0;
    int background = 0;
};

// The character that the text cell at `column` 1..40, `row` 1..25 shows; false when its
// pixels are no glyph in two colours (a drawing, a glyph with a stray pixel, three colours).
bool cellCharacter(const raster::Canvas& canvas, int column, int row, CellCharacter& found);

} // namespace ttt3d::machine
