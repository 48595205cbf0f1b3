// What the raster tests share: a screen of their own off the stack, and the extent of what
// a drawing lit or changed.
#pragma once

#include "machine/raster/Raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <vector>

namespace ttt3d::raster::test {

// Canvas and Block are screen-sized, so the tests keep them off the stack.
class CanvasFixture : public ::testing::Test {
protected:
    std::unique_ptr<Canvas> canvasOwner = std::make_unique<Canvas>();
    Canvas& canvas = *canvasOwner;
};

// The smallest rectangle holding a set of pixels; left > right when the set is empty.
struct Extent {
    int left = screenWidth;
    int top = screenHeight;
    int right = -1;
    int bottom = -1;
    friend bool operator==(const Extent&, const Extent&) = default;
};

inline void PrintTo(const Extent& e, std::ostream* os) {
    *os << "x " << e.left << ".." << e.right << ", y " << e.top << ".." << e.bottom;
}

// The pixels in which two screens differ (against an empty screen: the lit pixels).
inline Extent changedExtent(const Canvas& before, const Canvas& after) {
    Extent e;
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            if (pixel(before, x, y) != pixel(after, x, y)) {
                e = {std::min(e.left, x), std::min(e.top, y), std::max(e.right, x),
                     std::max(e.bottom, y)};
            }
        }
    }
    return e;
}

inline Extent litExtent(const Canvas& canvas) {
    const auto empty = std::make_unique<Canvas>();
    return changedExtent(*empty, canvas);
}

// The pixels of any colour but 0, row by row.
inline std::vector<Point> litPixels(const Canvas& canvas) {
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

} // namespace ttt3d::raster::test
