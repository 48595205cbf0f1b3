/*
 * Reads, writes and clears the pixels of a Canvas; the single-pixel functions test the coordinates
 * before they compute an index.
 */
#include "machine/raster/Raster.h"

#include <cstddef>

namespace ttt3d::raster {

namespace {

bool onScreen(int x, int y) {
    return x >= 0 && x < screenWidth && y >= 0 && y < screenHeight;
}

// Row-major index, so (5, 2) gives 2 * 320 + 5 = 645. It checks nothing: callers must pass
// onScreen first.
std::size_t offset(int x, int y) {
    return static_cast<std::size_t>(y) * screenWidth + static_cast<std::size_t>(x);
}

} // namespace

int pixel(const Canvas& canvas, int x, int y) {
    if (!onScreen(x, y)) {
        return 0;
    }
    return canvas.pixels[offset(x, y)];
}

void setPixel(Canvas& canvas, int x, int y, int colour) {
    if (!onScreen(x, y)) {
        return;
    }
    // The mask is the modulo also for negative colours: -1 becomes 3.
    canvas.pixels[offset(x, y)] = static_cast<std::uint8_t>(colour & 3);
}

void clear(Canvas& canvas) {
    canvas.pixels.fill(0);
    canvas.pen = Point{screenWidth / 2, screenHeight / 2};
}

} // namespace ttt3d::raster
