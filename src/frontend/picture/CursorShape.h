// The input cursor as the window and the page draw it: the underline of its cell, in the
// colour of what is written there.
#pragma once

#include "machine/ScreenState.h"

#include <cstdint>

namespace ttt3d::frontend {

// A rectangle of the native picture (the machine's 640 or 320 by 200 pixels).
struct PixelBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Whether the screen shows a cursor at all: while an input is read, unless the program hid it.
bool cursorWanted(const machine::ScreenState& screen);
// Where the cursor is drawn: its cell's bottom lines, the cell clamped onto the screen.
PixelBox cursorBox(const machine::ScreenState& screen);
// 0xRRGGBB: the text colour of its cell on the text screen, colour 3 on the graphics screen.
std::uint32_t cursorColour(const machine::ScreenState& screen);

} // namespace ttt3d::frontend
