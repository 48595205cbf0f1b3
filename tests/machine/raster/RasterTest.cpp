// Pixels of the raster screen, and clearing it.
#include "RasterTestSupport.h"

#include "machine/raster/Raster.h"

#include <gtest/gtest.h>

namespace ttt3d::raster {
namespace {

using test::litPixels;

// Checks single pixel access at and just beyond the screen's edges, and the state that clearing
// leaves behind.
class Raster : public test::CanvasFixture {};

TEST_F(Raster, PixelColourIsTakenModuloFourAndOffScreenIsIgnored) {
    setPixel(canvas, 0, 0, 5);
    // Modulo four holds for negative colours too: -1 reads back as 3, not as a negative remainder.
    setPixel(canvas, 319, 199, -1);
    EXPECT_EQ(pixel(canvas, 0, 0), 1);
    EXPECT_EQ(pixel(canvas, 319, 199), 3);

    const Plane before = canvas.pixels;
    for (const Point p : {Point{-1, 0}, Point{320, 0}, Point{0, -1}, Point{0, 200}}) {
        setPixel(canvas, p.x, p.y, 3);
        EXPECT_EQ(pixel(canvas, p.x, p.y), 0);
    }
    // Comparing the whole plane also catches an off-screen write that landed on some other pixel.
    EXPECT_EQ(canvas.pixels, before);
}

TEST_F(Raster, ClearEmptiesTheScreenAndCentresThePen) {
    setPixel(canvas, 10, 10, 2);
    canvas.pen = {3, 4};
    clear(canvas);
    EXPECT_TRUE(litPixels(canvas).empty());
    EXPECT_EQ(canvas.pen, (Point{160, 100}));
}

} // namespace
} // namespace ttt3d::raster
