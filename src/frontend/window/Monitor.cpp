/*
 * Turns colours into shades of a monochrome monitor's phosphor: a colour is weighed to one
 * brightness level, and each channel of the phosphor is scaled by that level. showOn does this in
 * place for a whole picture, pixel by pixel through shownOn.
 */
#include "frontend/window/Monitor.h"

#include <array>

namespace ttt3d::window {

namespace {

// The phosphor at full brightness, by monitor.
constexpr std::array<std::uint32_t, monitorCount> phosphors = {
    0xFFFFFF, // unused: the colour monitor shows colours
    0x33FF33, // P1
    0xFFB000, // P3
    0xF0F0E8, // P4, slightly warm
};

// Brightness 0..255 as the eye weighs red, green and blue (television's luma weights).
int brightness(int red, int green, int blue) {
    // The weights add up to 1000, so white stays 255; the 500 rounds to nearest. Pure red gives
    // 76745 / 1000 = 76.
    return (299 * red + 587 * green + 114 * blue + 500) / 1000;
}

// Level 255 returns the channel unchanged and level 0 gives black; the 127 rounds to nearest.
int shade(int channel, int level) {
    return (channel * level + 127) / 255;
}

} // namespace

// Pure red on the amber monitor has level 76, which makes 0xFFB000 into 0x4C3400.
std::uint32_t shownOn(Monitor monitor, std::uint32_t colour) {
    if (monitor == Monitor::colour) {
        return colour;
    }
    const int level =
        brightness(static_cast<int>((colour >> 16) & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                   static_cast<int>(colour & 0xFF));
    // The table is indexed by the enum's value, so its order must match Monitor's.
    const std::uint32_t phosphor = phosphors[static_cast<std::size_t>(monitor)];
    return static_cast<std::uint32_t>(shade(static_cast<int>(phosphor >> 16), level) << 16 |
                                      shade(static_cast<int>((phosphor >> 8) & 0xFF), level) << 8 |
                                      shade(static_cast<int>(phosphor & 0xFF), level));
}

void showOn(Monitor monitor, machine::RgbImage& image) {
    if (monitor == Monitor::colour) {
        return;
    }
    for (std::size_t at = 0; at + 2 < image.rgb.size(); at += 3) {
        const std::uint32_t colour = static_cast<std::uint32_t>(image.rgb[at]) << 16 |
                                     static_cast<std::uint32_t>(image.rgb[at + 1]) << 8 |
                                     image.rgb[at + 2];
        const std::uint32_t shown = shownOn(monitor, colour);
        image.rgb[at] = static_cast<std::uint8_t>(shown >> 16);
        image.rgb[at + 1] = static_cast<std::uint8_t>(shown >> 8);
        image.rgb[at + 2] = static_cast<std::uint8_t>(shown);
    }
}

} // namespace ttt3d::window
