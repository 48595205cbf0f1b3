// The monitors the colour screen can be shown on: the colour monitor, or a green, amber or
// white monochrome one, on which each colour shows as a shade of the phosphor as bright as
// the colour.
#pragma once

#include "media/png/PngFile.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace ttt3d::window {

enum class Monitor { colour, green, amber, white };

// The names on the command line, in the order F9 steps through them.
inline constexpr std::string_view monitorNames[] = {"colour", "green", "amber", "white"};

inline constexpr std::size_t monitorCount = std::size(monitorNames);

// False (and `monitor` unchanged) for a name not in monitorNames. Inline: the program reads
// the option before it opens the window's module.
inline bool monitorByName(std::string_view name, Monitor& monitor) {
    for (std::size_t i = 0; i < monitorCount; ++i) {
        if (monitorNames[i] == name) {
            monitor = static_cast<Monitor>(i);
            return true;
        }
    }
    return false;
}

// The one F9 shows next, back to colour after the last.
inline Monitor nextMonitor(Monitor monitor) {
    return static_cast<Monitor>((static_cast<std::size_t>(monitor) + 1) % monitorCount);
}

// A 0xRRGGBB colour as the monitor shows it.
std::uint32_t shownOn(Monitor monitor, std::uint32_t colour);
// Every pixel of the picture as the monitor shows it; the colour monitor changes nothing.
void showOn(Monitor monitor, machine::RgbImage& image);

} // namespace ttt3d::window
