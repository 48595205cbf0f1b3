/*
 * Checks the two ways a screen state is turned into something to look at: an RGB image and plain
 * text. Each test sets up a machine through its console or graphics calls and then passes
 * machine->screen to renderScreen or screenText. The image takes its size from the mode, 320 by
 * 200 for graphics and 640 by 200 for text, and the text form has one line for each of the 25
 * rows.
 */
#include "machine/ScreenImage.h"
#include "support/LineCount.h"
#include "support/TestHost.h"

#include <gtest/gtest.h>

namespace ttt3d::machine {
namespace {

using test::TestMachine;

std::uint32_t rgbAt(const RgbImage& image, int x, int y) {
    // Pixels lie row after row at three bytes each: in a 320 wide image, x 2 and y 1 give (320 +
    // 2) * 3 = 966.
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 3;
    return (image.rgb[at] << 16) | (image.rgb[at + 1] << 8) | image.rgb[at + 2];
}

TEST(ScreenImage, PalettesAndBackgroundPickTheAdapterColours) {
    const struct {
        int background, palette;
        std::uint32_t shown[4];
    } cases[] = {
        {0, 0, {0x000000, 0x00AA00, 0xAA0000, 0xAA5500}},
        {1, 0, {0x0000AA, 0x00AA00, 0xAA0000, 0xAA5500}},
        {1, 1, {0x0000AA, 0x00AAAA, 0xAA00AA, 0xAAAAAA}},
    };
    for (const auto& c : cases) {
        TestMachine t;
        t.machine->graphics.setGraphicsMode();
        t.machine->graphics.setBackgroundAndPalette(c.background, c.palette);
        // Pixel 0 is not set because the fresh canvas already holds colour 0 there. That colour
        // follows the background, while the palette picks colours 1 to 3.
        for (int colour = 1; colour < 4; ++colour) {
            raster::setPixel(t.machine->screen.canvas, colour, 0, colour);
        }
        RgbImage image;
        renderScreen(t.machine->screen, image);
        ASSERT_EQ(image.width, 320);
        ASSERT_EQ(image.height, 200);
        for (int colour = 0; colour < 4; ++colour) {
            EXPECT_EQ(rgbAt(image, colour, 0), c.shown[colour]) << c.palette << "/" << colour;
        }
    }
}

TEST(ScreenImage, TextScreenIs640By200InItsCellColours) {
    TestMachine t;
    t.machine->console.setTextMode();
    t.machine->console.setTextColour(1, 4, 0);
    // Clearing after the colour change fills the cells with red. The check of the far corner
    // depends on this order.
    t.machine->console.clearScreen();
    t.machine->console.printText("#");
    RgbImage image;
    renderScreen(t.machine->screen, image);
    ASSERT_EQ(image.width, 640);
    int ink = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const std::uint32_t c = rgbAt(image, x, y);
            // Foreground 1 is the blue 0x0000AA and background 4 the red 0xAA0000, so no third
            // colour may appear in the cell.
            EXPECT_TRUE(c == 0x0000AA || c == 0xAA0000);
            ink += c == 0x0000AA;
        }
    }
    EXPECT_GT(ink, 0);
    EXPECT_EQ(rgbAt(image, 639, 199), 0xAA0000u);
}

TEST(ScreenImage, TextOfTheGraphicsScreenIsWhatWasLastPrinted) {
    TestMachine t;
    t.machine->graphics.setGraphicsMode();
    t.machine->console.locate(2, 39);
    t.machine->console.printText("abc  ");
    const std::string text = screenText(t.machine->screen);
    // From column 39 of 40, a and b fill the row and c goes on to row 3. The 42 characters
    // compared are the line end of empty row 1, then 38 blanks, two letters and a line end.
    EXPECT_EQ(text.substr(0, 1 + 41), "\n" + std::string(38, ' ') + "ab\n");
    EXPECT_EQ(test::lineCount(text), 25u);
    t.machine->console.clearScreen();
    EXPECT_EQ(screenText(t.machine->screen), std::string(25, '\n'));
}

} // namespace
} // namespace ttt3d::machine
