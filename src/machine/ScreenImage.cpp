/*
 * Turns the machine's screen data into what a viewer sees, either an RGB picture or lines of plain
 * text. Both ways read ScreenState without changing it and follow its mode: graphics pixels go
 * from colour index through shownColour to adapterColours, while text cells bring their own
 * colours and a glyph. The caller owns the RgbImage, which renderScreen sizes before putRgb writes
 * into it unchecked.
 */
#include "machine/ScreenImage.h"

#include "machine/Printable.h"
#include "machine/private/CharacterSet.h"

namespace ttt3d::machine {

namespace {

void putRgb(RgbImage& image, int x, int y, std::uint32_t colour) {
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 3;
    image.rgb[at] = static_cast<std::uint8_t>(colour >> 16);
    image.rgb[at + 1] = static_cast<std::uint8_t>(colour >> 8);
    image.rgb[at + 2] = static_cast<std::uint8_t>(colour);
}

char shownCharacter(char c) {
    return printable(c) ? c : ' ';
}

} // namespace

int shownColour(const ScreenState& screen, int index) {
    if (index == 0) {
        return screen.background & 15;
    }
    // Palette 0 shows indices 1, 2, 3 as colours 2, 4, 6; otherwise they show as 3, 5, 7.
    return (screen.palette == 0 ? 0 : 1) + 2 * index;
}

int imageWidth(const ScreenState& screen) {
    return screen.mode == ScreenMode::text ? textImageWidth : graphicsImageWidth;
}

void renderScreen(const ScreenState& screen, RgbImage& image) {
    image.width = imageWidth(screen);
    image.height = imageHeight;
    image.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
    if (screen.mode == ScreenMode::graphics) {
        std::array<std::uint32_t, 4> colours{};
        for (int i = 0; i < 4; ++i) {
            colours[i] = adapterColours[shownColour(screen, i)];
        }
        for (int y = 0; y < raster::screenHeight; ++y) {
            for (int x = 0; x < raster::screenWidth; ++x) {
                putRgb(image, x, y, colours[raster::pixel(screen.canvas, x, y) & 3]);
            }
        }
        return;
    }
    for (int row = 0; row < screenRows; ++row) {
        for (int column = 0; column < textColumns; ++column) {
            const TextCell& cell = screen.textCells[row * textColumns + column];
            const Glyph& glyph = characterGlyph(static_cast<unsigned char>(cell.character));
            // The mask drops the blink bit, so foreground 20 is drawn steadily as colour 4.
            const std::uint32_t ink = adapterColours[cell.foreground & 15];
            const std::uint32_t paper = adapterColours[cell.background & 15];
            for (int y = 0; y < cellSize; ++y) {
                for (int x = 0; x < cellSize; ++x) {
                    // The top bit of a glyph row is its leftmost pixel: 0x80 lights x = 0, 0x01
                    // lights x = 7.
                    const bool on = (glyph[y] & (0x80 >> x)) != 0;
                    putRgb(image, column * cellSize + x, row * cellSize + y, on ? ink : paper);
                }
            }
        }
    }
}

std::string screenText(const ScreenState& screen) {
    const int width = screen.columns();
    std::string text;
    for (int row = 0; row < screenRows; ++row) {
        std::string line;
        for (int column = 0; column < width; ++column) {
            const int index = row * width + column;
            line +=
                shownCharacter(screen.mode == ScreenMode::text ? screen.textCells[index].character
                                                               : screen.gridCharacters[index]);
        }
        // Unprintable characters have become blanks by now, so they are trimmed here too; an empty
        // row still gives its newline.
        while (!line.empty() && line.back() == ' ') {
            line.pop_back();
        }
        text += line;
        text += '\n';
    }
    return text;
}

} // namespace ttt3d::machine
