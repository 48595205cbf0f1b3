// The boards' marks as the graphics screen's pixels show them: an X, an O, and either under
// the highlight of a won line, each a picture of a fixed shape in one colour on another (the
// highlight in a third), whatever drew it and wherever it stands. The terminal shows such a
// picture as its letter, which its few cells could not draw. Plain computation.
#pragma once

#include "machine/raster/Raster.h"

namespace ttt3d::terminal {

// The rectangle that a mark's picture fills, its top-left corner the place it is looked for.
inline constexpr int markWidth = 36;
inline constexpr int markHeight = 7;

// How far a highlight reaches to either side of its box's centre, in pixels.
inline constexpr int markHighlightReach = 6;

struct ScreenMark {
    int left = 0; // the picture's top-left pixel
    int top = 0;
    char letter = 'X';
    // Colour indices 0..3: the mark's lines, the box's paper around them and, when
    // `highlighted`, the highlight's (which may be the ink's).
    int ink = 0;
    int paper = 0;
    bool highlighted = false;
    int highlight = 0;
    int centreX() const;
    int centreY() const;
};

// Whether a mark's picture stands with its top-left corner at (`left`, `top`); every pixel of
// it must be as the picture has it (one pixel off is no mark), and the picture must lie
// within the screen.
bool markAt(const raster::Plane& pixels, int left, int top, ScreenMark& found);

// Paints the mark's lines and highlight over in its paper, leaving the box as it is without it.
void eraseMark(raster::Plane& pixels, const ScreenMark& mark);

} // namespace ttt3d::terminal
