#include "machine/raster/Raster.h"

#include "machine/raster/private/Reach.h"

#include <cmath>
#include <cstdint>

namespace ttt3d::raster {

namespace {

// Larger semi-axes are cut to this: it keeps the squared terms of the midpoint test within
// 64 bits and the outline within a few thousand steps.
inline constexpr std::int64_t longestAxis = 32767;

std::int64_t roundedAxis(double length) {
    if (!(length > 0.0)) {
        return 0;
    }
    if (length >= static_cast<double>(longestAxis)) {
        return longestAxis;
    }
    return static_cast<std::int64_t>(std::lround(length));
}

class Outline {
public:
    Outline(Canvas& canvas, Point centre, int colour)
        : canvas_(canvas), cx_(withinReach(centre.x)), cy_(withinReach(centre.y)), colour_(colour) {
    }

    // The four mirror images of one point of the first quadrant.
    void plot(std::int64_t x, std::int64_t y) {
        plotOne(cx_ + x, cy_ + y);
        plotOne(cx_ - x, cy_ + y);
        plotOne(cx_ + x, cy_ - y);
        plotOne(cx_ - x, cy_ - y);
    }

private:
    void plotOne(std::int64_t x, std::int64_t y) {
        if (x < 0 || x >= screenWidth || y < 0 || y >= screenHeight) {
            return;
        }
        setPixel(canvas_, static_cast<int>(x), static_cast<int>(y), colour_);
    }

    Canvas& canvas_;
    std::int64_t cx_;
    std::int64_t cy_;
    int colour_;
};

} // namespace

// Midpoint ellipse: the quadrant from (0, b) to (a, 0) in two regions, first stepping x
// while the outline is flatter than 45 degrees, then stepping y. All decision terms are
// scaled by 4 so that they stay whole numbers.
void drawEllipse(Canvas& canvas, Point centre, int radius, int colour, double aspect) {
    canvas.pen = centre;
    if (radius < 0) {
        return;
    }
    std::int64_t a = 0;
    std::int64_t b = 0;
    if (aspect < 1.0) {
        a = roundedAxis(radius);
        b = roundedAxis(radius * aspect);
    } else {
        a = roundedAxis(radius / aspect);
        b = roundedAxis(radius);
    }

    Outline outline(canvas, centre, colour);
    const std::int64_t a2 = a * a;
    const std::int64_t b2 = b * b;
    std::int64_t x = 0;
    std::int64_t y = b;
    std::int64_t stepX = 0;          // 2 b^2 x, the slope term along x
    std::int64_t stepY = 2 * a2 * y; // 2 a^2 y, the slope term along y

    std::int64_t d = 4 * b2 - 4 * a2 * b + a2;
    while (stepX < stepY) {
        outline.plot(x, y);
        ++x;
        stepX += 2 * b2;
        if (d < 0) {
            d += 4 * (stepX + b2);
        } else {
            --y;
            stepY -= 2 * a2;
            d += 4 * (stepX - stepY + b2);
        }
    }

    d = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
    while (y >= 0) {
        outline.plot(x, y);
        --y;
        stepY -= 2 * a2;
        if (d > 0) {
            d += 4 * (a2 - stepY);
        } else {
            ++x;
            stepX += 2 * b2;
            d += 4 * (stepX - stepY + a2);
        }
    }

    // On a flat ellipse the second region can reach y = 0 short of x = a; without the rest
    // of that row the outline would stay open at its left and right ends.
    for (; x <= a; ++x) {
        outline.plot(x, 0);
    }
}

} // namespace ttt3d::raster
