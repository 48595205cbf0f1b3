// The picture enlarged for an image: every pixel a block of the scale, the scale held to what
// a screen can show.
#include "frontend/terminal/private/Pictures.h"

#include <gtest/gtest.h>

namespace ttt3d::terminal {
namespace {

TEST(Pictures, AnImageIsScaledByWholeBlocksWithinTheLargestScale) {
    machine::RgbImage native;
    native.width = 2;
    native.height = 1;
    native.rgb = {1, 2, 3, 4, 5, 6};
    const struct {
        int scale, padTo, width, height;
    } cases[] = {
        {3, 1, 6, 3},
        {2, 6, 4, 6}, // padded with black to a whole band
        {1'000'000'000, 1, 2 * largestImageScale, largestImageScale},
        {0, 1, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        machine::RgbImage scaled;
        scaleImage(native, c.scale, c.padTo, scaled);
        ASSERT_EQ(scaled.width, c.width);
        ASSERT_EQ(scaled.height, c.height);
        ASSERT_EQ(scaled.rgb.size(), static_cast<std::size_t>(c.width * c.height * 3));
        const int scale = c.width / native.width;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const std::uint8_t* pixel =
                    &scaled.rgb[static_cast<std::size_t>((y * c.width + x) * 3)];
                const std::uint8_t expected =
                    y < native.height * scale ? static_cast<std::uint8_t>(1 + 3 * (x / scale)) : 0;
                EXPECT_EQ(pixel[0], expected) << x << "," << y;
            }
        }
    }
}

} // namespace
} // namespace ttt3d::terminal
