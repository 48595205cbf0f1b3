// Where the picture stands in the window or the page, and its whole-multiple enlargement.
#include "frontend/picture/SharpScaling.h"

#include <gtest/gtest.h>

#include <string>

namespace ttt3d::frontend {
namespace {

struct LayoutCase {
    int drawableWidth, drawableHeight, nativeWidth;
    PictureLayout expected;
};

TEST(SharpScaling, LargestWholeMultiplesInsideTheLargest43Rectangle) {
    const LayoutCase cases[] = {
        // The default window: graphics 3 x 3, the text screen only once across.
        {960, 720, 320, {3, 3, 0, 0, 960, 720}},
        {960, 720, 640, {1, 3, 0, 0, 960, 720}},
        {1280, 960, 640, {2, 4, 0, 0, 1280, 960}},
        // Too wide: bars left and right; too tall: bars above and below.
        {1000, 480, 640, {1, 2, 180, 0, 640, 480}},
        {1920, 1080, 320, {4, 5, 240, 0, 1440, 1080}},
        {800, 1000, 320, {2, 3, 0, 200, 800, 600}},
        // Smaller than the picture: still once, never nothing.
        {200, 150, 320, {1, 1, 0, 0, 200, 150}},
        {1, 1, 320, {1, 1, 0, 0, 1, 1}},
    };
    for (const LayoutCase& c : cases) {
        const PictureLayout got =
            layoutPicture(c.drawableWidth, c.drawableHeight, c.nativeWidth, 200);
        SCOPED_TRACE(std::to_string(c.drawableWidth) + "x" + std::to_string(c.drawableHeight) +
                     " showing " + std::to_string(c.nativeWidth));
        EXPECT_EQ(got.factorX, c.expected.factorX);
        EXPECT_EQ(got.factorY, c.expected.factorY);
        EXPECT_EQ(got.x, c.expected.x);
        EXPECT_EQ(got.y, c.expected.y);
        EXPECT_EQ(got.width, c.expected.width);
        EXPECT_EQ(got.height, c.expected.height);
    }
}

} // namespace
} // namespace ttt3d::frontend
