// Drawing command strings, one a line, drawn one after another on one screen as a program
// would: the pen and the colour carry over from string to string.
#include "machine/raster/Raster.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    auto canvas = std::make_unique<ttt3d::raster::Canvas>();
    auto before = std::make_unique<ttt3d::raster::Canvas>();
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view commands = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);

        *before = *canvas;
        if (ttt3d::raster::drawCommands(*canvas, commands) ==
            ttt3d::raster::DrawStatus::badString) {
            // A refused string is refused whole: not a pixel, not the pen, not the colour.
            if (canvas->pixels != before->pixels || canvas->pen != before->pen ||
                canvas->drawColour != before->drawColour) {
                std::abort();
            }
        }
    }
    for (const std::uint8_t colour : canvas->pixels) {
        if (colour > 3) {
            std::abort();
        }
    }
    return 0;
}
