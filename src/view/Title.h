// The opening show of a run: the "3-D" logo with its shadows, a board above it, copies of the
// logo put by exclusive-or while the tune plays, and the welcome screen.
#pragma once

#include "machine/GraphicsScreen.h"
#include "machine/Machine.h"
#include "machine/raster/Raster.h"

#include <array>
#include <string_view>

namespace ttt3d {

// The logo's drawing command strings. Each goes on from where the one before left the pen;
// the first sets green for the characters, the sixth red for their shadows.
inline constexpr std::array<std::string_view, 9> logoCommands{
    "c1bl90bu30r30f3d20g3f3d25g3l30",     // the 3, outer contour
    "u5r24e3u21l25u5r25u20l27u3",         // the 3, inner contour
    "br60bd30r40u4l40d4",                 // the dash
    "bu4br60nu25d28r30e4u45h4l30",        // the D, inner outline
    "bu4r32f7d47g7l36u61r4",              // the D, outer outline
    "c2bl120bd2e15r25f3d32g3f3d19g9",     // shadow of the 3, outer contour
    "u24h3e3u20h4l29",                    // shadow of the 3, inner contour
    "br59bd26e15r36d9g10u4l40",           // shadow of the dash
    "bu29br55e15r34f7d60g11l8e7u49h7l35", // shadow of the D
};

struct LogoFill {
    int x;
    int y;
    int colour; // also the border: every outline is closed in the colour of its fill
};

inline constexpr std::array<LogoFill, 6> logoFills{{
    {110, 100, 2}, // shadow of the 3
    {100, 110, 1}, // stroke of the 3
    {150, 99, 1},  // dash
    {150, 82, 2},  // shadow of the dash
    {187, 82, 1},  // stroke of the D, between its two outlines
    {230, 70, 2},  // shadow of the D
}};

// Printed at the foot of the welcome screen; fits the 38 columns from column 3.
inline constexpr std::string_view creditLine = " A cube of 64 boxes and 76 lines";

// Expects the screen the start-up leaves: graphics, cleared, pen at (160, 100), background 0
// and palette 0. Returns with the welcome screen shown and, at the usual pace, the last tune
// still playing.
// logo: room for the logo image, which is too big for the stack.
void showTitle(machine::Machine& machine, raster::Block& logo);

// The logo alone, outlined and filled, from the pen at (160, 100): green characters with red
// shadows within x 70..242, y 51..129.
void drawLogo(machine::GraphicsScreen& graphics);

} // namespace ttt3d
