// Flood fill of the raster screen.
#include "machine/raster/Raster.h"

#include <gtest/gtest.h>

#include <memory>

namespace ttt3d::raster {
namespace {

class Paint : public ::testing::Test {
protected:
    void frame(int left, int top, int right, int bottom, int colour) {
        drawLine(canvas, {left, top}, {right, top}, colour);
        drawLine(canvas, {right, top}, {right, bottom}, colour);
        drawLine(canvas, {right, bottom}, {left, bottom}, colour);
        drawLine(canvas, {left, bottom}, {left, top}, colour);
    }

    int count(int colour) const {
        int n = 0;
        for (const std::uint8_t p : canvas.pixels) {
            n += p == colour ? 1 : 0;
        }
        return n;
    }

    std::unique_ptr<Canvas> canvasOwner = std::make_unique<Canvas>();
    Canvas& canvas = *canvasOwner;
};

TEST_F(Paint, FillsExactlyTheInsideOfAClosedOutline) {
    frame(40, 30, 120, 90, 3);
    paint(canvas, {41, 31}, 2, 3);
    EXPECT_EQ(canvas.pen, (Point{41, 31}));
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            const bool edge = (x == 40 || x == 120) ? (y >= 30 && y <= 90)
                                                    : (y == 30 || y == 90) && x > 40 && x < 120;
            const bool inside = x > 40 && x < 120 && y > 30 && y < 90;
            ASSERT_EQ(pixel(canvas, x, y), edge ? 3 : inside ? 2 : 0) << x << "," << y;
        }
    }
}

// Diagonal edges touch only at corners; a four-way fill must not slip between them.
TEST_F(Paint, StaysInsideDiagonalEdges) {
    drawLine(canvas, {160, 40}, {220, 100}, 1);
    drawLine(canvas, {220, 100}, {160, 160}, 1);
    drawLine(canvas, {160, 160}, {100, 100}, 1);
    drawLine(canvas, {100, 100}, {160, 40}, 1);
    paint(canvas, {160, 100}, 1, 1);
    EXPECT_EQ(pixel(canvas, 0, 0), 0);
    EXPECT_EQ(pixel(canvas, 162, 41), 0);
    EXPECT_EQ(pixel(canvas, 160, 41), 1);
    EXPECT_EQ(pixel(canvas, 219, 100), 1);
    // With its outline the diamond has rows of 1, 3, ..., 121, ..., 3, 1 pixels.
    EXPECT_EQ(count(1), 61 * 61 + 60 * 60);
}

TEST_F(Paint, SpreadsThroughPixelsOfAnyOtherColour) {
    frame(40, 30, 120, 90, 3);
    drawLine(canvas, {80, 31}, {80, 89}, 2); // of the fill colour: no wall
    drawLine(canvas, {41, 60}, {119, 60}, 1);
    setPixel(canvas, 100, 40, 0);
    paint(canvas, {50, 40}, 2, 3);
    EXPECT_EQ(count(2), 79 * 59);
    EXPECT_EQ(count(3), 2 * 81 + 2 * 59);
    EXPECT_EQ(count(1), 0);
}

TEST_F(Paint, DoesNothingFromABorderPixelOrOffTheScreen) {
    frame(40, 30, 120, 90, 3);
    setPixel(canvas, 60, 60, 1);
    const Plane before = canvas.pixels;
    paint(canvas, {40, 50}, 2, 3);
    EXPECT_EQ(canvas.pixels, before);
    EXPECT_EQ(canvas.pen, (Point{40, 50}));
    paint(canvas, {60, 60}, 1, 1);
    EXPECT_EQ(canvas.pixels, before);
    paint(canvas, {-1, 50}, 2, 3);
    paint(canvas, {10, 200}, 2, 3);
    EXPECT_EQ(canvas.pixels, before);
}

TEST_F(Paint, FillsAWholeEmptyScreen) {
    paint(canvas, {319, 0}, 1, 3);
    EXPECT_EQ(count(1), screenWidth * screenHeight);
    // With the fill colour as border, the filled pixels become borders as they go.
    paint(canvas, {5, 199}, 2, 2);
    EXPECT_EQ(count(2), screenWidth * screenHeight);
}

// Walls across the screen with the gap alternately at the right and the left end: the fill
// has to run down and back up through every turn.
TEST_F(Paint, FollowsAWindingPassage) {
    for (int y = 4; y < screenHeight; y += 4) {
        const bool gapRight = (y / 4) % 2 == 1;
        drawLine(canvas, {gapRight ? 0 : 1, y}, {gapRight ? 318 : 319, y}, 3);
    }
    paint(canvas, {160, 101}, 2, 3);
    EXPECT_EQ(count(0), 0);
    EXPECT_EQ(count(3), 49 * 319);
}

// Border pixels at every odd column of every odd row give the most runs a fill can have.
TEST_F(Paint, CopesWithTheMostBrokenRows) {
    for (int y = 1; y < screenHeight; y += 2) {
        for (int x = 1; x < screenWidth; x += 2) {
            setPixel(canvas, x, y, 3);
        }
    }
    paint(canvas, {0, 0}, 1, 3);
    EXPECT_EQ(count(0), 0);
    EXPECT_EQ(count(3), (screenWidth / 2) * (screenHeight / 2));
}

} // namespace
} // namespace ttt3d::raster
