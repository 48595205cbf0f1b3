#include "machine/raster/Raster.h"

#include "machine/raster/private/Reach.h"

#include <algorithm>
#include <cstdint>

namespace ttt3d::raster {

// The pixel of each step along the major axis is the one nearest to the true line, ties
// going towards b: the pixels an incremental Bresenham loop would pick. Computing the
// minor offset per step in closed form lets the loop visit only the steps whose major
// coordinate lies on the screen, so a line from far outside costs no more than one across
// the screen.
void drawLine(Canvas& canvas, Point a, Point b, int colour) {
    canvas.pen = b;
    const std::int64_t ax = withinReach(a.x);
    const std::int64_t ay = withinReach(a.y);
    const std::int64_t dx = withinReach(b.x) - ax;
    const std::int64_t dy = withinReach(b.y) - ay;
    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);

    const std::int64_t major0 = xMajor ? ax : ay;
    const std::int64_t minor0 = xMajor ? ay : ax;
    const std::int64_t majorDelta = xMajor ? dx : dy;
    const std::int64_t minorDelta = xMajor ? dy : dx;
    const std::int64_t majorStep = majorDelta < 0 ? -1 : 1;
    const std::int64_t minorStep = minorDelta < 0 ? -1 : 1;
    const std::int64_t majorLimit = xMajor ? screenWidth : screenHeight;
    // Neither passes 2^31, so 2 * steps * minorLength + steps stays below 2^64.
    const auto steps = static_cast<std::uint64_t>(majorDelta * majorStep);
    const auto minorLength = static_cast<std::uint64_t>(minorDelta * minorStep);

    // Steps i in 0..steps whose major coordinate major0 + majorStep * i is on the screen.
    std::int64_t first = 0;
    std::int64_t last = static_cast<std::int64_t>(steps);
    if (majorStep > 0) {
        first = std::max(first, -major0);
        last = std::min(last, majorLimit - 1 - major0);
    } else {
        first = std::max(first, major0 - (majorLimit - 1));
        last = std::min(last, major0);
    }

    for (std::int64_t i = first; i <= last; ++i) {
        std::int64_t minorOffset = 0;
        if (steps > 0) {
            const auto step = static_cast<std::uint64_t>(i);
            minorOffset = static_cast<std::int64_t>((2 * step * minorLength + steps) / (2 * steps));
        }
        const std::int64_t major = major0 + majorStep * i;
        const std::int64_t minor = minor0 + minorStep * minorOffset;
        // The major coordinate is on the screen, so it fits an int; the minor one may be
        // far off and is clipped here before it is narrowed.
        if (minor < 0 || minor >= (xMajor ? screenHeight : screenWidth)) {
            continue;
        }
        const int x = static_cast<int>(xMajor ? major : minor);
        const int y = static_cast<int>(xMajor ? minor : major);
        setPixel(canvas, x, y, colour);
    }
}

} // namespace ttt3d::raster
