// Where the screen stands in terminals of many sizes: whole scales for images that fit above
// the last line, 4:3 by the cell's shape, centred; too small a terminal is told apart.
#include "frontend/terminal/private/ScreenLayout.h"

#include <gtest/gtest.h>

namespace ttt3d::terminal {
namespace {

TEST(ScreenLayout, ThePictureTakesTheLargestWholeScaleThatFits) {
    const struct {
        const char* name;
        TerminalSize size;
        Drawing drawing;
        int scale, columns, rows, left, top;
    } cases[] = {
        // 1000 x 580 pixels above the last line: 3 x 200 = 600 is too high.
        {"sixel, 100x30 of 10x20", {100, 30, 10, 20}, Drawing::sixel, 2, 64, 21, 19, 5},
        // xterm's vt340 at 80x25 of 6x13 (480 x 312): only scale 1, 200 rows in 16 cells.
        {"sixel, a small cell", {80, 25, 6, 13}, Drawing::sixel, 1, 54, 16, 14, 5},
        {"sixel, a large terminal", {200, 60, 10, 20}, Drawing::sixel, 5, 160, 51, 21, 5},
        // 640 x 400 over 64 x 25 cells of 10 x 20, 640 x 500 pixels: within 4:3 by 4 %, and
        // the cells tile the image (no 4:3 of 29 rows at most does at scale 2).
        {"kitty", {100, 30, 10, 20}, Drawing::kitty, 2, 64, 25, 19, 3},
        {"kitty, cells of 9 x 18", {120, 40, 9, 18}, Drawing::kitty, 2, 64, 25, 29, 8},
        // Symbols: each text cell of the graphics screen over whole cells, 2x1 of 8x16
        // (square pixels), 4x2 once 50 rows fit, centred.
        {"symbols, cells of no known size", {80, 25, 0, 0}, Drawing::symbols, 1, 80, 25, 1, 1},
        {"symbols, 100x30", {100, 30, 0, 0}, Drawing::symbols, 1, 80, 25, 11, 3},
        {"symbols, wide", {200, 50, 8, 16}, Drawing::symbols, 1, 160, 50, 21, 1},
        // Too narrow for 4x2 at 60 rows: 2x1.
        {"symbols, tall", {100, 60, 8, 16}, Drawing::symbols, 1, 80, 25, 11, 18},
        // Cells of 10x10: one column a text cell.
        {"symbols, square cells", {100, 30, 10, 10}, Drawing::symbols, 1, 40, 25, 31, 3},
        // Beyond what a real terminal has: a cell of no real size is guessed, a scale held
        // at its largest, and of a terminal too large the middle of its largest real size is
        // used, where symbols take no more cells than the screen has pixels.
        {"sixel, a cell of 2000 x 2000", {100, 30, 2000, 2000}, Drawing::sixel, 2, 80, 26, 11, 2},
        {"sixel, a cell of 512 x 512", {100, 30, 512, 512}, Drawing::sixel, 16, 10, 7, 46, 12},
        {"kitty, a cell of 512 x 512", {100, 30, 512, 512}, Drawing::kitty, 16, 32, 25, 35, 3},
        {"symbols, 10000 x 10000", {10000, 10000, 0, 0}, Drawing::symbols, 1, 320, 100, 353, 207},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenLayout layout = layoutScreen(c.size, c.drawing);
        EXPECT_TRUE(layout.fits);
        EXPECT_EQ(layout.picture.scale, c.scale);
        EXPECT_EQ(layout.picture.columns, c.columns);
        EXPECT_EQ(layout.picture.rows, c.rows);
        EXPECT_EQ(layout.pictureLeft, c.left);
        EXPECT_EQ(layout.pictureTop, c.top);
    }
}

TEST(ScreenLayout, TheTextScreenIsCentredAndNeedsItsWholeSize) {
    const ScreenLayout wide = layoutScreen({100, 30, 10, 20}, Drawing::symbols);
    EXPECT_EQ(wide.textLeft, 11);
    EXPECT_EQ(wide.textTop, 3);
    EXPECT_TRUE(layoutScreen({80, 25, 8, 16}, Drawing::sixel).fits);
    EXPECT_FALSE(layoutScreen({79, 25, 8, 16}, Drawing::sixel).fits);
    EXPECT_FALSE(layoutScreen({120, 24, 8, 16}, Drawing::symbols).fits);
}

TEST(ScreenLayout, TheTypingCursorStandsOnItsCellOfThePicture) {
    const ScreenLayout layout = layoutScreen({100, 30, 10, 20}, Drawing::sixel);
    int column = 0;
    int row = 0;
    pictureCell(layout, 1, 1, column, row);
    EXPECT_EQ(column, layout.pictureLeft);
    EXPECT_EQ(row, layout.pictureTop);
    pictureCell(layout, 40, 25, column, row);
    // Scale 2: pixel 624 of 640 is column 62 of 64; the last pixel row, 399, row 20 of 21.
    EXPECT_EQ(column, layout.pictureLeft + 62);
    EXPECT_EQ(row, layout.pictureTop + 19);
}

} // namespace
} // namespace ttt3d::terminal
