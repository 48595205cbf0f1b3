/*
 * Draws glyphs of the character set into one cell of a canvas and checks that cellCharacter reads
 * the character and its two colours back from the pixels alone. The drawing helper writes ink and
 * paper alike, so each drawing fully replaces the one before and a test can keep one canvas
 * throughout. The tests go from whole glyphs through cells of a single colour and glyphs with one
 * wrong pixel to the cells around a drawn one.
 */
#include "machine/CellCharacter.h"

#include "machine/ScreenState.h"
#include "machine/private/CharacterSet.h"

#include <gtest/gtest.h>

namespace ttt3d::machine {
namespace {

constexpr int column = 7;
constexpr int row = 12;

// A glyph holds one byte for each pixel row, its high bit leftmost. Cells count from 1 and pixels
// from 0, so column 7, row 12 starts at pixel (6 * cellSize, 11 * cellSize).
void drawGlyph(raster::Canvas& canvas, char character, int ink, int paper) {
    const Glyph& glyph = characterGlyph(static_cast<unsigned char>(character));
    for (int y = 0; y < cellSize; ++y) {
        for (int x = 0; x < cellSize; ++x) {
            const bool on = (glyph[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0;
            raster::setPixel(canvas, (column - 1) * cellSize + x, (row - 1) * cellSize + y,
                             on ? ink : paper);
        }
    }
}

TEST(CellCharacter, EveryCharacterInEveryPairOfColoursIsFound) {
    raster::Canvas canvas;
    for (int c = '!'; c <= '~'; ++c) {
        for (int ink = 0; ink < 4; ++ink) {
            for (int paper = 0; paper < 4; ++paper) {
                // Equal colours would leave a cell without a shape, which reads as a blank; the
                // next test covers it. Twelve pairs remain.
                if (ink == paper) {
                    continue;
                }
                drawGlyph(canvas, static_cast<char>(c), ink, paper);
                CellCharacter found;
                ASSERT_TRUE(cellCharacter(canvas, column, row, found))
                    << char(c) << " " << ink << " on " << paper;
                EXPECT_EQ(found.character, c);
                EXPECT_EQ(found.foreground, ink);
                EXPECT_EQ(found.background, paper);
            }
        }
    }
}

TEST(CellCharacter, ACellOfOneColourIsABlankInIt) {
    raster::Canvas canvas;
    for (int colour = 0; colour < 4; ++colour) {
        // With ink and paper equal the glyph's shape does not matter. The foreground is not
        // checked, as no pixel could show it.
        drawGlyph(canvas, ' ', colour, colour);
        CellCharacter found;
        ASSERT_TRUE(cellCharacter(canvas, column, row, found));
        EXPECT_EQ(found.character, ' ');
        EXPECT_EQ(found.background, colour);
    }
}

TEST(CellCharacter, AGlyphWithOneStrayPixelIsNoCharacter) {
    raster::Canvas canvas;
    for (int c = '!'; c <= '~'; ++c) {
        for (int y = 0; y < cellSize; ++y) {
            for (int x = 0; x < cellSize; ++x) {
                const int px = (column - 1) * cellSize + x;
                const int py = (row - 1) * cellSize + y;
                // A pixel in a third colour.
                drawGlyph(canvas, static_cast<char>(c), 3, 0);
                raster::setPixel(canvas, px, py, 1);
                CellCharacter found;
                EXPECT_FALSE(cellCharacter(canvas, column, row, found)) << char(c);
                // A pixel of the glyph's colours turned: another glyph at most, never this one.
                drawGlyph(canvas, static_cast<char>(c), 3, 0);
                // 3 - p swaps the two colours: 3 becomes 0 and 0 becomes 3, so the cell still
                // holds no third colour.
                raster::setPixel(canvas, px, py, 3 - raster::pixel(canvas, px, py));
                if (cellCharacter(canvas, column, row, found)) {
                    EXPECT_NE(found.character, c) << x << "," << y;
                }
            }
        }
    }
}

TEST(CellCharacter, EachCellIsReadWhereItStands) {
    raster::Canvas canvas;
    // The rest of the canvas stays as it was made, so the cell to the right and the first and last
    // cells of the screen must read as blanks, not pick up pixels of the X.
    drawGlyph(canvas, 'X', 3, 0);
    CellCharacter found;
    ASSERT_TRUE(cellCharacter(canvas, column + 1, row, found));
    EXPECT_EQ(found.character, ' ');
    ASSERT_TRUE(cellCharacter(canvas, 1, 1, found));
    EXPECT_EQ(found.character, ' ');
    ASSERT_TRUE(cellCharacter(canvas, gridColumns, screenRows, found));
    EXPECT_EQ(found.character, ' ');
    ASSERT_TRUE(cellCharacter(canvas, column, row, found));
    EXPECT_EQ(found.character, 'X');
}

} // namespace
} // namespace ttt3d::machine
