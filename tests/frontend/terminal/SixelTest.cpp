// The front end's own sixel: each colour a register, each band one run-length coded line a
// colour, the picture enlarged and padded with black to whole bands. (The whole board decoded
// by libsixel is the headless dump: TerminalFrontEndTest.)
#include "frontend/terminal/private/Sixel.h"

#include <gtest/gtest.h>

#include <string>

namespace ttt3d::terminal {
namespace {

machine::RgbImage imageOf(int width, int height, const std::vector<std::uint32_t>& pixels) {
    machine::RgbImage image{width, height, {}};
    for (const std::uint32_t rgb : pixels) {
        image.rgb.push_back(static_cast<std::uint8_t>(rgb >> 16));
        image.rgb.push_back(static_cast<std::uint8_t>(rgb >> 8));
        image.rgb.push_back(static_cast<std::uint8_t>(rgb));
    }
    return image;
}

TEST(Sixel, EachColourIsARegisterAndEachBandALineOfRuns) {
    const struct {
        const char* name;
        machine::RgbImage image;
        int scale;
        std::string sixel;
    } cases[] = {
        {"one colour, one run", imageOf(8, 6, std::vector<std::uint32_t>(48, 0xFFFFFF)), 1,
         "\x1bP0;1;0q\"1;1;8;6#0;2;100;100;100#0!8~-\x1b\\"},
        // Enlarged to 4x2, padded with four black rows.
        {"two colours, enlarged", imageOf(2, 1, {0xFF0000, 0x0000FF}), 2,
         "\x1bP0;1;0q\"1;1;4;6#0;2;100;0;0#1;2;0;0;100#2;2;0;0;0"
         "#0BB??$#1??BB$#2!4{-\x1b\\"},
        // The adapter's brown, 0xAA5500: 67 and 33 in a hundred.
        {"two bands", imageOf(1, 12, std::vector<std::uint32_t>(12, 0xAA5500)), 1,
         "\x1bP0;1;0q\"1;1;1;12#0;2;67;33;0#0~-#0~-\x1b\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out;
        appendSixel(c.image, c.scale, out);
        EXPECT_EQ(out, c.sixel);
    }
}

} // namespace
} // namespace ttt3d::terminal
