// The monitors the window shows the screen on: their names, the F9 order and their shades.
#include "frontend/window/Monitor.h"

#include "machine/ScreenImage.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace ttt3d::window {
namespace {

TEST(Monitor, NamesAndF9sOrderGoRoundAllFour) {
    Monitor monitor = Monitor::white;
    EXPECT_FALSE(monitorByName("blue", monitor));
    EXPECT_FALSE(monitorByName("", monitor));
    EXPECT_EQ(monitor, Monitor::white);
    const Monitor order[] = {Monitor::colour, Monitor::green, Monitor::amber, Monitor::white};
    for (std::size_t i = 0; i < std::size(order); ++i) {
        ASSERT_TRUE(monitorByName(monitorNames[i], monitor));
        EXPECT_EQ(monitor, order[i]);
        EXPECT_EQ(nextMonitor(monitor), order[(i + 1) % std::size(order)]);
    }
}

int channelSum(std::uint32_t colour) {
    return static_cast<int>((colour >> 16) + ((colour >> 8) & 0xFF) + (colour & 0xFF));
}

// Each monochrome monitor shows black as black, white as its phosphor, and every adapter
// colour as that phosphor's shade in the order of the colours' brightness: brighter never
// comes out darker, and a colour the eye sees as brighter shows brighter.
TEST(Monitor, ColoursBecomeShadesOfThePhosphorByTheirBrightness) {
    struct Case {
        Monitor monitor;
        std::uint32_t phosphor;
    };
    for (const Case c : {Case{Monitor::green, 0x33FF33}, Case{Monitor::amber, 0xFFB000},
                         Case{Monitor::white, 0xF0F0E8}}) {
        SCOPED_TRACE(static_cast<int>(c.monitor));
        EXPECT_EQ(shownOn(c.monitor, 0x000000), 0x000000u);
        EXPECT_EQ(shownOn(c.monitor, 0xFFFFFF), c.phosphor);
        // Blue is darker than red, red than green; bright white and yellow near the phosphor.
        EXPECT_LT(channelSum(shownOn(c.monitor, machine::adapterColours[1])),
                  channelSum(shownOn(c.monitor, machine::adapterColours[4])));
        EXPECT_LT(channelSum(shownOn(c.monitor, machine::adapterColours[4])),
                  channelSum(shownOn(c.monitor, machine::adapterColours[2])));
        EXPECT_LT(channelSum(shownOn(c.monitor, machine::adapterColours[7])),
                  channelSum(shownOn(c.monitor, machine::adapterColours[14])));
        for (const std::uint32_t colour : machine::adapterColours) {
            const std::uint32_t shade = shownOn(c.monitor, colour);
            // A shade of the phosphor: its channels in the phosphor's proportions.
            const double level = channelSum(shade) / static_cast<double>(channelSum(c.phosphor));
            EXPECT_NEAR(static_cast<double>(shade >> 16), level * (c.phosphor >> 16), 2.0);
            EXPECT_NEAR(static_cast<double>(shade & 0xFF), level * (c.phosphor & 0xFF), 2.0);
        }
    }
}

TEST(Monitor, ThePictureIsRecolouredPixelByPixelAndTheColourMonitorKeepsIt) {
    machine::RgbImage picture;
    picture.width = 2;
    picture.height = 1;
    picture.rgb = {0x00, 0x00, 0xAA, 0xFF, 0xFF, 0x55};
    machine::RgbImage colour = picture;
    showOn(Monitor::colour, colour);
    EXPECT_EQ(colour.rgb, picture.rgb);
    showOn(Monitor::amber, picture);
    const std::uint32_t first = shownOn(Monitor::amber, 0x0000AA);
    const std::uint32_t second = shownOn(Monitor::amber, 0xFFFF55);
    EXPECT_EQ(picture.rgb, (std::vector<std::uint8_t>{
                               static_cast<std::uint8_t>(first >> 16),
                               static_cast<std::uint8_t>(first >> 8),
                               static_cast<std::uint8_t>(first),
                               static_cast<std::uint8_t>(second >> 16),
                               static_cast<std::uint8_t>(second >> 8),
                               static_cast<std::uint8_t>(second),
                           }));
}

} // namespace
} // namespace ttt3d::window
