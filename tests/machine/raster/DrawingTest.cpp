// Pixels, lines, ellipses and blocks of the raster screen.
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

// Bounding rectangle with all four edges included. The defaults are inside out, left 320 against
// right -1, so the first pixel merged in sets every edge and a blank canvas yields an Extent equal
// to the default one.
struct Extent {
    int left = screenWidth;
    int top = screenHeight;
    int right = -1;
    int bottom = -1;
    friend bool operator==(const Extent&, const Extent&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to live in the namespace of
// Extent; a failed comparison then shows ranges instead of raw bytes.
void PrintTo(const Extent& e, std::ostream* os) {
    *os << "x " << e.left << ".." << e.right << ", y " << e.top << ".." << e.bottom;
}

Extent litExtent(const Canvas& canvas) {
    Extent e;
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            if (pixel(canvas, x, y) != 0) {
                // The new value is built wholly from the old e before it is assigned. Starting
                // from the defaults, a first pixel at (3, 4) gives min(320, 3) = 3 and max(-1, 3)
                // = 3, so both x edges become 3.
                e = {std::min(e.left, x), std::min(e.top, y), std::max(e.right, x),
                     std::max(e.bottom, y)};
            }
        }
    }
    return e;
}

// Visits each screen position once, row by row, so the size of the result is the number of
// distinct lit pixels; a pixel drawn twice counts once, and colours are not told apart.
std::vector<Point> litPixels(const Canvas& canvas) {
    std::vector<Point> lit;
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            if (pixel(canvas, x, y) != 0) {
                lit.push_back({x, y});
            }
        }
    }
    return lit;
}

// Canvas and Block are screen-sized, so the tests keep them off the stack.
class RasterTest : public ::testing::Test {
protected:
    // Declared ahead of the reference, which is bound to its target during construction in
    // declaration order. GoogleTest builds a new fixture for each test, so no drawing carries
    // over.
    std::unique_ptr<Canvas> canvasOwner = std::make_unique<Canvas>();
    Canvas& canvas = *canvasOwner;
};

TEST_F(RasterTest, PixelColourIsTakenModuloFourAndOffScreenIsIgnored) {
    setPixel(canvas, 0, 0, 5);
    // A negative colour wraps upwards, -1 to 3, unlike the C++ remainder, where -1 % 4 is -1.
    setPixel(canvas, 319, 199, -1);
    EXPECT_EQ(pixel(canvas, 0, 0), 1);
    EXPECT_EQ(pixel(canvas, 319, 199), 3);

    const Plane before = canvas.pixels;
    // One point just beyond each edge. Reading back 0 is not enough, since a write at (320, 0)
    // could land on another pixel; comparing the whole plane afterwards rules that out.
    for (const Point p : {Point{-1, 0}, Point{320, 0}, Point{0, -1}, Point{0, 200}}) {
        setPixel(canvas, p.x, p.y, 3);
        EXPECT_EQ(pixel(canvas, p.x, p.y), 0);
    }
    EXPECT_EQ(canvas.pixels, before);
}

TEST_F(RasterTest, ClearEmptiesTheScreenAndCentresThePen) {
    setPixel(canvas, 10, 10, 2);
    canvas.pen = {3, 4};
    clear(canvas);
    EXPECT_TRUE(litPixels(canvas).empty());
    EXPECT_EQ(canvas.pen, (Point{160, 100}));
}

// --- Lines -------------------------------------------------------------------------------

struct LineCase {
    // The order of the ends matters: the pen must finish on b, and several cases run the same line
    // both ways.
    Point a;
    Point b;
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << "(" << c.a.x << "," << c.a.y << ") to (" << c.b.x << "," << c.b.y << ")";
}

// The test body runs once for each LineCase, each time with a fixture and canvas of its own.
class RasterLineTest : public RasterTest, public ::testing::WithParamInterface<LineCase> {};

// One pixel per step of the longer axis, from a to b, each the nearest to the true line.
TEST_P(RasterLineTest, DrawsOneNearestPixelPerStepWithBothEnds) {
    const auto [a, b] = GetParam();
    drawLine(canvas, a, b, 2);
    EXPECT_EQ(canvas.pen, b);
    EXPECT_EQ(pixel(canvas, a.x, a.y), 2);
    EXPECT_EQ(pixel(canvas, b.x, b.y), 2);

    const int dx = b.x - a.x;
    const int dy = b.y - a.y;
    // A 45 degree line counts as x-major; either axis would do there, as both have the same number
    // of steps.
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const int steps = std::max(std::abs(dx), std::abs(dy));
    const std::vector<Point> lit = litPixels(canvas);
    // The count takes in the whole screen, so each case must lie fully on it. From (100, 100) to
    // (110, 103) there are 10 steps and so 11 pixels.
    ASSERT_EQ(lit.size(), static_cast<std::size_t>(steps + 1));
    for (const Point p : lit) {
        EXPECT_EQ(pixel(canvas, p.x, p.y), 2);
        // The fraction of the way from a to b along the longer axis. Offset and length have the
        // same sign, so lines drawn backwards also run from 0 to 1; a single point has length zero
        // and must not be divided by.
        const double t =
            steps == 0 ? 0.0
                       : static_cast<double>(xMajor ? p.x - a.x : p.y - a.y) / (xMajor ? dx : dy);
        EXPECT_GE(t, 0.0);
        EXPECT_LE(t, 1.0);
        const double ideal = xMajor ? a.y + t * dy : a.x + t * dx;
        // The limit includes a half, so a tie may round either way: on (100, 100) to (110, 103)
        // the ideal y at x = 105 is 101.5, and both 101 and 102 pass.
        EXPECT_LE(std::abs((xMajor ? p.y : p.x) - ideal), 0.5) << p.x << "," << p.y;
    }
}

// Covers a single point, level and upright lines in both directions, an exact diagonal, and
// shallow and steep slopes with varied signs.
INSTANTIATE_TEST_SUITE_P(
    Octants, RasterLineTest,
    ::testing::Values(LineCase{{50, 50}, {50, 50}}, LineCase{{10, 20}, {60, 20}},
                      LineCase{{60, 20}, {10, 20}}, LineCase{{30, 5}, {30, 150}},
                      LineCase{{30, 150}, {30, 5}}, LineCase{{0, 0}, {199, 199}},
                      LineCase{{100, 100}, {110, 103}}, LineCase{{100, 100}, {90, 97}},
                      LineCase{{100, 100}, {103, 110}}, LineCase{{100, 100}, {97, 90}},
                      LineCase{{160, 10}, {272, 42}}, LineCase{{272, 10}, {205, 42}},
                      LineCase{{95, 42}, {160, 10}}, LineCase{{5, 190}, {314, 3}}));

// A line partly off the screen shows exactly the pixels of the same line moved onto it.
TEST_F(RasterTest, LineIsClippedPixelByPixel) {
    auto whole = std::make_unique<Canvas>();
    // Both lines fit on the screen here, so this canvas is the reference. The order must match
    // below, since the later line wins where the two cross.
    drawLine(*whole, {10, 20}, {300, 130}, 1);
    drawLine(*whole, {300, 180}, {20, 30}, 2);

    const Point shift{-120, -70};
    drawLine(canvas, {10 + shift.x, 20 + shift.y}, {300 + shift.x, 130 + shift.y}, 1);
    drawLine(canvas, {300 + shift.x, 180 + shift.y}, {20 + shift.x, 30 + shift.y}, 2);
    EXPECT_EQ(canvas.pen, (Point{20 + shift.x, 30 + shift.y}));
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            // A canvas pixel corresponds to the one 120 to the right and 70 down in the reference.
            // Beyond the reference's edges pixel gives 0, so nothing may be lit there either. A
            // line restarted at the screen edge with a rounded slope could differ by a pixel.
            ASSERT_EQ(pixel(canvas, x, y), pixel(*whole, x - shift.x, y - shift.y))
                << x << "," << y;
        }
    }
}

TEST_F(RasterTest, LinesFromFarOffTheScreenStillCrossIt) {
    drawLine(canvas, {-1000000, 100}, {1000000, 100}, 1);
    // The distance between these ends is 2^32 - 1 on each axis, which does not fit in an int, so
    // drawLine cannot hold it in one. The line passes through every (i, i).
    drawLine(canvas, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, 2);
    EXPECT_EQ(canvas.pen, (Point{INT_MAX, INT_MAX}));
    // Ends one row above the screen and so must add nothing; the pixel count at the end would show
    // it.
    drawLine(canvas, {5, -50}, {5, -1}, 3);
    for (int x = 0; x < screenWidth; ++x) {
        EXPECT_EQ(pixel(canvas, x, 100), x == 100 ? 2 : 1) << x;
    }
    for (int i = 0; i < screenHeight; ++i) {
        EXPECT_EQ(pixel(canvas, i, i), 2) << i;
    }
    // The level line lights 320 pixels and the diagonal 200; they share (100, 100), which leaves
    // 519.
    EXPECT_EQ(litPixels(canvas).size(), static_cast<std::size_t>(screenWidth + screenHeight - 1));
}

// --- Ellipses ----------------------------------------------------------------------------

struct EllipseCase {
    // The radius belongs to the longer axis. Up to aspect 1 it is the half width and the half
    // height is radius times aspect, so 8 and 0.36 give 2.88, rounded to 3. Above 1 it is the half
    // height and the half width is radius over aspect, so 8 and 2.0 give 4.
    int radius;
    double aspect;
    int halfWidth;
    int halfHeight;
};

void PrintTo(const EllipseCase& c, std::ostream* os) {
    *os << "radius " << c.radius << " aspect " << c.aspect;
}

class RasterEllipseTest : public RasterTest, public ::testing::WithParamInterface<EllipseCase> {};

TEST_P(RasterEllipseTest, SpansItsSemiAxesAndIsSymmetric) {
    const auto [radius, aspect, halfWidth, halfHeight] = GetParam();
    const Point c{160, 100};
    drawEllipse(canvas, c, radius, 1, aspect);
    EXPECT_EQ(canvas.pen, c);
    // The extent is read from the screen, so every case must fit around this centre; the largest,
    // 90 by 72, reaches x 70 to 250 and y 28 to 172.
    EXPECT_EQ(litExtent(canvas),
              (Extent{c.x - halfWidth, c.y - halfHeight, c.x + halfWidth, c.y + halfHeight}));
    for (const Point p : litPixels(canvas)) {
        // Mirrors each lit pixel through the centre lines; a pixel at x = 152 needs its partner at
        // 320 - 152 = 168.
        EXPECT_EQ(pixel(canvas, 2 * c.x - p.x, p.y), 1);
        EXPECT_EQ(pixel(canvas, p.x, 2 * c.y - p.y), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Axes, RasterEllipseTest,
                         ::testing::Values(EllipseCase{8, 0.36, 8, 3}, EllipseCase{8, 0.2, 8, 2},
                                           EllipseCase{8, 1.0, 8, 8}, EllipseCase{8, 2.0, 4, 8},
                                           EllipseCase{10, 0.5, 10, 5},
                                           EllipseCase{7, 1.0 / 0.36, 3, 7},
                                           EllipseCase{8, 0.05, 8, 0}, EllipseCase{8, 0.1, 8, 1},
                                           EllipseCase{40, 0.05, 40, 2}, EllipseCase{0, 0.5, 0, 0},
                                           EllipseCase{90, 0.8, 90, 72}));

// A fill from outside must not get in: the outline has no gap, not even at its flat ends.
TEST_F(RasterTest, EllipseOutlineIsClosed) {
    for (int radius = 2; radius <= 60; ++radius) {
        for (const double aspect : {0.05, 0.2, 0.25, 0.36, 0.5, 0.83, 1.0, 1.3, 2.5, 4.0}) {
            // Needed in each round, since the previous outline and its fill would otherwise still
            // be there.
            clear(canvas);
            const Point c{160, 100};
            drawEllipse(canvas, c, radius, 1, aspect);
            const Extent e = litExtent(canvas);
            if (e.right - c.x < 2 || e.bottom - c.y < 2) {
                continue; // no inside to keep apart
            }
            // Floods with colour 2 from the corner, stopping at the outline's colour 1. With radii
            // up to 60 the corner is outside every ellipse, so a centre that is no longer 0 means
            // the fill leaked in.
            paint(canvas, {0, 0}, 2, 1);
            ASSERT_EQ(pixel(canvas, c.x, c.y), 0) << "radius " << radius << " aspect " << aspect;
        }
    }
}

TEST_F(RasterTest, EllipseIsClippedAtTheScreenEdges) {
    auto whole = std::make_unique<Canvas>();
    drawEllipse(*whole, {100, 100}, 30, 3, 0.5);
    drawEllipse(canvas, {5, 3}, 30, 3, 0.5);
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            // Moving the centre from (100, 100) to (5, 3) is a shift of 95 and 97. The reference
            // spans x 70 to 130 and y 85 to 115, wholly on its screen, so it holds the pixels the
            // clipped one must show.
            ASSERT_EQ(pixel(canvas, x, y), pixel(*whole, x + 95, y + 97)) << x << "," << y;
        }
    }
}

// --- Blocks ------------------------------------------------------------------------------

class RasterBlockTest : public RasterTest {
protected:
    RasterBlockTest() {
        for (int y = 0; y < screenHeight; ++y) {
            for (int x = 0; x < screenWidth; ++x) {
                // Gives the blocks a varied background; values reach 4, which setPixel stores as
                // 0.
                setPixel(canvas, x, y, (x * 7 + y * 3 + x * y) % 5);
            }
        }
    }
    std::unique_ptr<Block> blockOwner = std::make_unique<Block>();
    Block& block = *blockOwner;
};

TEST_F(RasterBlockTest, GetBlockTakesTheRectangleInEitherCornerOrder) {
    auto other = std::make_unique<Block>();
    getBlock(canvas, {10, 20}, {14, 22}, block);
    getBlock(canvas, {14, 20}, {10, 22}, *other);
    EXPECT_EQ(block.width, 5);
    EXPECT_EQ(block.height, 3);
    EXPECT_EQ(other->width, 5);
    EXPECT_EQ(other->height, 3);
    EXPECT_EQ(block.indices, other->indices);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 5; ++column) {
            // The indices are packed row by row with the block's own width as the stride, so the
            // pixel at column 2 of row 1 is entry 7.
            EXPECT_EQ(block.indices[static_cast<std::size_t>(row * 5 + column)],
                      pixel(canvas, 10 + column, 20 + row));
        }
    }
}

TEST_F(RasterBlockTest, GetBlockReadsZeroOffTheScreen) {
    getBlock(canvas, {318, 198}, {321, 201}, block);
    ASSERT_EQ(block.width, 4);
    ASSERT_EQ(block.height, 4);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_EQ(block.indices[static_cast<std::size_t>(row * 4 + column)],
                      pixel(canvas, 318 + column, 198 + row));
        }
    }

    getBlock(canvas, {-5000, -5000}, {5000, 5000}, block);
    EXPECT_EQ(block.width, 10001);
    // The request is far larger than the screen, so the height cannot be checked against 10001;
    // what must hold is that the reported size never exceeds the cells there are.
    EXPECT_LE(static_cast<std::size_t>(block.width) * block.height, block.indices.size());
}

TEST_F(RasterBlockTest, PutBlockIsAnExclusiveOr) {
    auto empty = std::make_unique<Canvas>();
    setPixel(*empty, 0, 0, 1);
    setPixel(*empty, 1, 0, 2);
    setPixel(*empty, 2, 0, 3);
    getBlock(*empty, {0, 0}, {3, 0}, block);
    for (const int under : {0, 1, 2, 3}) {
        for (int x = 40; x < 44; ++x) {
            // Repaints the strip in each round, because the put before it left mixed colours
            // behind.
            setPixel(canvas, x, 60, under);
        }
        putBlock(canvas, {40, 60}, block);
        for (int x = 40; x < 44; ++x) {
            EXPECT_EQ(pixel(canvas, x, 60), under ^ pixel(*empty, x - 40, 0));
        }
    }
}

TEST_F(RasterBlockTest, SecondPutAtOnePlaceRestoresTheScreen) {
    getBlock(canvas, {20, 30}, {205, 118}, block);
    const Plane before = canvas.pixels;
    // The 186 by 89 block fits at the first place, spills over the right and bottom edges at the
    // second and over the left and top at the third, so both puts must clip alike.
    for (const Point at : {Point{65, 45}, Point{250, 150}, Point{-100, -40}}) {
        putBlock(canvas, at, block);
        EXPECT_NE(canvas.pixels, before);
        putBlock(canvas, at, block);
        EXPECT_EQ(canvas.pixels, before);
    }
}

TEST_F(RasterBlockTest, PutBlockDropsWhatFallsOffTheScreen) {
    auto solid = std::make_unique<Canvas>();
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            setPixel(*solid, x, y, 3);
        }
    }
    getBlock(*solid, {0, 0}, {19, 9}, block);
    // Removes the fixture's pattern, as the extent and count below must see only the two puts.
    clear(canvas);
    putBlock(canvas, {310, 195}, block);
    putBlock(canvas, {-15, -8}, block);
    EXPECT_EQ(litExtent(canvas), (Extent{0, 0, 319, 199}));
    EXPECT_EQ(litPixels(canvas).size(), 10U * 5 + 5U * 2);
    EXPECT_EQ(pixel(canvas, 310, 195), 3);
    EXPECT_EQ(pixel(canvas, 4, 1), 3);
    // A pixel that belongs at x = 320 of row 195 would come out here if rows ran on into each
    // other.
    EXPECT_EQ(pixel(canvas, 0, 196), 0); // nothing wraps round to the next row
    EXPECT_EQ(pixel(canvas, 319, 2), 0);
}

} // namespace
} // namespace ttt3d::raster
