// The screen as it shows: colours and text as a front end or a dump presents them.
#pragma once

#include "machine/RgbImage.h"
#include "machine/ScreenState.h"

#include <array>
#include <cstdint>
#include <string>

namespace ttt3d::machine {

// The sixteen colours of the colour graphics adapter, as 0xRRGGBB.
inline constexpr std::array<std::uint32_t, 16> adapterColours = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Adapter colour (0..15) shown for a colour index 0..3 of the graphics screen.
int shownColour(const ScreenState& screen, int index);

// Native size of the picture: the graphics screen's pixels, or the text screen's cells of
// cellSize pixels each way.
inline constexpr int graphicsImageWidth = raster::screenWidth;
inline constexpr int textImageWidth = textColumns * cellSize;
inline constexpr int imageHeight = raster::screenHeight;
int imageWidth(const ScreenState& screen);

// The picture in RGB, three bytes a pixel, row by row (no cursor).
void renderScreen(const ScreenState& screen, RgbImage& image);

// The text of the screen: 25 lines of 80 or 40 characters with trailing blanks removed, each
// ended by a newline; on the graphics screen the character last printed in each cell.
std::string screenText(const ScreenState& screen);

} // namespace ttt3d::machine
