// The picture enlarged straight into a window's pixels: whole multiples as blocks, the rest
// filtered between neighbours, in the window's byte order, and nothing drawn outside its place.
#include "frontend/window/private/SharpPicture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace ttt3d::window {
namespace {

TEST(SharpPicture, TapsPairNeighboursOnlyWhereTheStretchFallsBetweenBlocks) {
    struct Case {
        int length, native, factor;
        std::vector<int> first, second, weight;
    } cases[] = {
        // Whole multiples alone: blocks, nothing blended.
        {6, 2, 3, {0, 0, 0, 1, 1, 1}, {0, 0, 0, 1, 1, 1}, {0, 0, 0, 0, 0, 0}},
        // Half as wide again: the middle pixel is half of each; the edges hold their pixel.
        {3, 2, 1, {0, 0, 1}, {0, 1, 1}, {0, 128, 0}},
        // Blocks of 2 stretched to 5: one pixel between the blocks blends.
        {5, 2, 2, {0, 0, 0, 1, 1}, {0, 0, 1, 1, 1}, {0, 0, 128, 0, 0}},
    };
    for (const Case& c : cases) {
        SharpPicture::Taps taps;
        SharpPicture::placeTaps(c.length, c.native, c.factor, taps);
        EXPECT_EQ(taps.first, c.first) << c.length << " from " << c.native;
        EXPECT_EQ(taps.second, c.second) << c.length << " from " << c.native;
        EXPECT_EQ(taps.weight, c.weight) << c.length << " from " << c.native;
    }
}

constexpr std::uint32_t untouched = 0xdeadbeef;

struct Window {
    int width, height;
    std::vector<std::uint32_t> pixels;
    Window(int w, int h)
        : width(w), height(h), pixels(static_cast<std::size_t>(w * h), untouched) {}
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

void draw(const machine::RgbImage& picture, const frontend::PictureLayout& layout,
          PixelShifts shifts, Window& window) {
    SharpPicture sharp;
    sharp.draw(picture, layout, shifts, reinterpret_cast<std::uint8_t*>(window.pixels.data()),
               window.width * 4);
}

TEST(SharpPicture, BlendsBetweenNeighboursInTheWindowsByteOrderWithinItsPlace) {
    // Black beside white, red below: 2 x 2 stretched to 3 x 3 at (1, 1) of a 5 x 5 window.
    const machine::RgbImage picture{2, 2, {0, 0, 0, 255, 255, 255, 255, 0, 0, 255, 0, 0}};
    frontend::PictureLayout layout;
    layout.x = layout.y = 1;
    layout.width = layout.height = 3;
    for (const PixelShifts shifts : {PixelShifts{16, 8, 0}, PixelShifts{0, 8, 16}}) {
        Window window(5, 5);
        draw(picture, layout, shifts, window);
        const auto rgb = [&](std::uint32_t r, std::uint32_t g, std::uint32_t b) {
            return r << shifts.red | g << shifts.green | b << shifts.blue;
        };
        EXPECT_EQ(window.at(1, 1), rgb(0, 0, 0));
        EXPECT_EQ(window.at(2, 1), rgb(128, 128, 128)) << "half of each";
        EXPECT_EQ(window.at(3, 1), rgb(255, 255, 255));
        EXPECT_EQ(window.at(1, 2), rgb(128, 0, 0)) << "half black, half red";
        EXPECT_EQ(window.at(2, 2), rgb(192, 64, 64)) << "a quarter of each";
        EXPECT_EQ(window.at(3, 3), rgb(255, 0, 0));
        for (int i = 0; i < 5; ++i) {
            for (const auto& [x, y] :
                 {std::pair{i, 0}, std::pair{i, 4}, std::pair{0, i}, std::pair{4, i}}) {
                EXPECT_EQ(window.at(x, y), untouched) << x << "," << y;
            }
        }
    }
}

TEST(SharpPicture, AtWholeMultiplesEveryNativePixelsCentreShowsItsColour) {
    // 320 x 200 in 640 x 480: blocks of 2 x 2 stretched to 2 x 2.4.
    machine::RgbImage picture{320, 200, std::vector<std::uint8_t>(320 * 200 * 3)};
    for (std::size_t i = 0; i < picture.rgb.size(); ++i) {
        picture.rgb[i] = static_cast<std::uint8_t>(i * 7919 % 251);
    }
    const frontend::PictureLayout layout = frontend::layoutPicture(640, 480, 320, 200);
    Window window(640, 480);
    draw(picture, layout, {}, window);
    int differing = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            const std::uint8_t* p = &picture.rgb[static_cast<std::size_t>((y * 320 + x) * 3)];
            const int wx = layout.x + (2 * x + 1) * layout.width / 640;
            const int wy = layout.y + (2 * y + 1) * layout.height / 400;
            const std::uint32_t want = std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
            differing += window.at(wx, wy) != want;
        }
    }
    EXPECT_EQ(differing, 0);
}

} // namespace
} // namespace ttt3d::window
