// Ellipse outlines of the raster screen.
#include "RasterTestSupport.h"

#include "machine/raster/Raster.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace ttt3d::raster {
namespace {

using test::Extent;
using test::litExtent;
using test::litPixels;

// Draws ellipses and reads the pixels back. A table of cases checks extent and mirror symmetry, a
// sweep of radii and aspects checks that a flood fill stays outside, and a second canvas serves as
// the reference for clipping. GoogleTest builds a new fixture, and so a new canvas, for each test
// and table case; the sweep reuses one and must clear it before each drawing.
class Ellipse : public test::CanvasFixture {};

struct EllipseCase {
    int radius;
    double aspect;
    // The radius holds along the longer axis and the other is scaled and rounded: aspect 0.36
    // gives a half height of 8 * 0.36 = 2.88, so 3, while aspect 2.0 gives a half width of 8 / 2 =
    // 4.
    int halfWidth;
    int halfHeight;
};

void PrintTo(const EllipseCase& c, std::ostream* os) {
    *os << "radius " << c.radius << " aspect " << c.aspect;
}

class EllipseTest : public test::CanvasFixture,
                    public ::testing::WithParamInterface<EllipseCase> {};

TEST_P(EllipseTest, SpansItsSemiAxesAndIsSymmetric) {
    const auto [radius, aspect, halfWidth, halfHeight] = GetParam();
    const Point c{160, 100};
    drawEllipse(canvas, c, radius, 1, aspect);
    EXPECT_EQ(canvas.pen, c);
    EXPECT_EQ(litExtent(canvas),
              (Extent{c.x - halfWidth, c.y - halfHeight, c.x + halfWidth, c.y + halfHeight}));
    // A lit pixel at x 152 needs a partner at 2 * 160 - 152 = 168 in the same row.
    for (const Point p : litPixels(canvas)) {
        EXPECT_EQ(pixel(canvas, 2 * c.x - p.x, p.y), 1);
        EXPECT_EQ(pixel(canvas, p.x, 2 * c.y - p.y), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Axes, EllipseTest,
                         ::testing::Values(EllipseCase{8, 0.36, 8, 3}, EllipseCase{8, 0.2, 8, 2},
                                           EllipseCase{8, 1.0, 8, 8}, EllipseCase{8, 2.0, 4, 8},
                                           EllipseCase{10, 0.5, 10, 5},
                                           EllipseCase{7, 1.0 / 0.36, 3, 7},
                                           EllipseCase{8, 0.05, 8, 0}, EllipseCase{8, 0.1, 8, 1},
                                           EllipseCase{40, 0.05, 40, 2}, EllipseCase{0, 0.5, 0, 0},
                                           EllipseCase{90, 0.8, 90, 72}));

// A fill from outside must not get in: the outline has no gap, not even at its flat ends.
TEST_F(Ellipse, EllipseOutlineIsClosed) {
    for (int radius = 2; radius <= 60; ++radius) {
        for (const double aspect : {0.05, 0.2, 0.25, 0.36, 0.5, 0.83, 1.0, 1.3, 2.5, 4.0}) {
            clear(canvas);
            const Point c{160, 100};
            drawEllipse(canvas, c, radius, 1, aspect);
            const Extent e = litExtent(canvas);
            if (e.right - c.x < 2 || e.bottom - c.y < 2) {
                continue; // no inside to keep apart
            }
            // The corner is outside even the largest ellipse, whose top is row 40; a leak would
            // turn the centre from 0 to 2.
            paint(canvas, {0, 0}, 2, 1);
            ASSERT_EQ(pixel(canvas, c.x, c.y), 0) << "radius " << radius << " aspect " << aspect;
        }
    }
}

TEST_F(Ellipse, EllipseIsClippedAtTheScreenEdges) {
    auto whole = std::make_unique<Canvas>();
    drawEllipse(*whole, {100, 100}, 30, 3, 0.5);
    drawEllipse(canvas, {5, 3}, 30, 3, 0.5);
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            // The offsets are 100 - 5 and 100 - 3; past the edge of the reference canvas pixel()
            // gives 0.
            ASSERT_EQ(pixel(canvas, x, y), pixel(*whole, x + 95, y + 97)) << x << "," << y;
        }
    }
}

} // namespace
} // namespace ttt3d::raster
