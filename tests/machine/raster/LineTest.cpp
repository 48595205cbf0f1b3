// Straight lines of the raster screen.
#include "RasterTestSupport.h"

#include "machine/raster/Raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <vector>

namespace ttt3d::raster {
namespace {

using test::litPixels;

// Checks lines against arithmetic and against each other. The table cases compare every lit pixel
// with the exact line in floating point, the clipping test compares a shifted pair of lines with
// the same pair fully on the screen, and the last test uses ends far outside it. All of them also
// expect the pen at the end point of a line, even when that point is off the screen.
class Line : public test::CanvasFixture {};

struct LineCase {
    Point a;
    Point b;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the failing case, so it
// must stay in the namespace of LineCase.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << "(" << c.a.x << "," << c.a.y << ") to (" << c.b.x << "," << c.b.y << ")";
}

class LineTest : public test::CanvasFixture, public ::testing::WithParamInterface<LineCase> {};

// One pixel per step of the longer axis, from a to b, each the nearest to the true line.
TEST_P(LineTest, DrawsOneNearestPixelPerStepWithBothEnds) {
    const auto [a, b] = GetParam();
    drawLine(canvas, a, b, 2);
    EXPECT_EQ(canvas.pen, b);
    EXPECT_EQ(pixel(canvas, a.x, a.y), 2);
    EXPECT_EQ(pixel(canvas, b.x, b.y), 2);

    const int dx = b.x - a.x;
    const int dy = b.y - a.y;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const int steps = std::max(std::abs(dx), std::abs(dy));
    const std::vector<Point> lit = litPixels(canvas);
    // Both ends count: (100,100) to (110,103) takes 10 steps and lights 11 pixels.
    ASSERT_EQ(lit.size(), static_cast<std::size_t>(steps + 1));
    for (const Point p : lit) {
        EXPECT_EQ(pixel(canvas, p.x, p.y), 2);
        // A line of one point would divide 0 by 0. For a leftward or upward line both differences
        // are negative, so t still runs from 0 to 1.
        const double t =
            steps == 0 ? 0.0
                       : static_cast<double>(xMajor ? p.x - a.x : p.y - a.y) / (xMajor ? dx : dy);
        EXPECT_GE(t, 0.0);
        EXPECT_LE(t, 1.0);
        const double ideal = xMajor ? a.y + t * dy : a.x + t * dx;
        // The bound includes 0.5 so that a tie may go either way: on (100,100) to (90,97), x 95
        // gives t 0.5 and an ideal y of 98.5, and both 98 and 99 pass.
        EXPECT_LE(std::abs((xMajor ? p.y : p.x) - ideal), 0.5) << p.x << "," << p.y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Octants, LineTest,
    ::testing::Values(LineCase{{50, 50}, {50, 50}}, LineCase{{10, 20}, {60, 20}},
                      LineCase{{60, 20}, {10, 20}}, LineCase{{30, 5}, {30, 150}},
                      LineCase{{30, 150}, {30, 5}}, LineCase{{0, 0}, {199, 199}},
                      LineCase{{100, 100}, {110, 103}}, LineCase{{100, 100}, {90, 97}},
                      LineCase{{100, 100}, {103, 110}}, LineCase{{100, 100}, {97, 90}},
                      LineCase{{160, 10}, {272, 42}}, LineCase{{272, 10}, {205, 42}},
                      LineCase{{95, 42}, {160, 10}}, LineCase{{5, 190}, {314, 3}}));

// A line partly off the screen shows exactly the pixels of the same line moved onto it.
TEST_F(Line, LineIsClippedPixelByPixel) {
    auto whole = std::make_unique<Canvas>();
    drawLine(*whole, {10, 20}, {300, 130}, 1);
    drawLine(*whole, {300, 180}, {20, 30}, 2);

    const Point shift{-120, -70};
    drawLine(canvas, {10 + shift.x, 20 + shift.y}, {300 + shift.x, 130 + shift.y}, 1);
    drawLine(canvas, {300 + shift.x, 180 + shift.y}, {20 + shift.x, 30 + shift.y}, 2);
    EXPECT_EQ(canvas.pen, (Point{20 + shift.x, 30 + shift.y}));
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            // Screen pixel (0,0) matches (120,70) of the reference; from x 200 on the lookup
            // leaves that canvas and yields 0.
            ASSERT_EQ(pixel(canvas, x, y), pixel(*whole, x - shift.x, y - shift.y))
                << x << "," << y;
        }
    }
}

TEST_F(Line, LinesFromFarOffTheScreenStillCrossIt) {
    drawLine(canvas, {-1000000, 100}, {1000000, 100}, 1);
    // The ends are 4294967295 apart on each axis, more than a 32-bit int can hold.
    drawLine(canvas, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, 2);
    EXPECT_EQ(canvas.pen, (Point{INT_MAX, INT_MAX}));
    // Ends one row above the screen, so it must light nothing; the pixel count at the end would
    // show a stray one.
    drawLine(canvas, {5, -50}, {5, -1}, 3);
    for (int x = 0; x < screenWidth; ++x) {
        EXPECT_EQ(pixel(canvas, x, 100), x == 100 ? 2 : 1) << x;
    }
    for (int i = 0; i < screenHeight; ++i) {
        EXPECT_EQ(pixel(canvas, i, i), 2) << i;
    }
    // The row and the diagonal share (100,100), hence 320 + 200 - 1 = 519.
    EXPECT_EQ(litPixels(canvas).size(), static_cast<std::size_t>(screenWidth + screenHeight - 1));
}

} // namespace
} // namespace ttt3d::raster
