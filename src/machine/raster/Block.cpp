#include "machine/raster/Raster.h"

#include "machine/raster/private/Reach.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace ttt3d::raster {

namespace {

inline constexpr std::int64_t blockCapacity = std::tuple_size_v<Plane>;

// Screen rows or columns first..first + length - 1 clipped to 0..limit - 1, as offsets
// from first.
struct Overlap {
    std::int64_t from;
    std::int64_t to; // one past the last
};

Overlap overlap(std::int64_t first, std::int64_t length, std::int64_t limit) {
    return Overlap{std::clamp<std::int64_t>(-first, 0, length),
                   std::clamp<std::int64_t>(limit - first, 0, length)};
}

// into[i] = (into[i] ^ from[i]) mod 4 for i below length, eight pixels at a time: a block
// put is most of the screen's work in a game. The mask keeps the screen's indices 0..3
// whatever a block holds.
void xorRow(std::uint8_t* into, const std::uint8_t* from, std::size_t length) {
    constexpr std::uint64_t colourMasks = 0x0303030303030303;
    std::size_t i = 0;
    for (; i + sizeof(std::uint64_t) <= length; i += sizeof(std::uint64_t)) {
        std::uint64_t screen = 0;
        std::uint64_t saved = 0;
        std::memcpy(&screen, into + i, sizeof screen);
        std::memcpy(&saved, from + i, sizeof saved);
        screen = (screen ^ saved) & colourMasks;
        std::memcpy(into + i, &screen, sizeof screen);
    }
    for (; i < length; ++i) {
        into[i] = static_cast<std::uint8_t>((into[i] ^ from[i]) & 3);
    }
}

// Where the screen's pixel (x, y) lies in its plane; (x, y) on the screen.
std::size_t screenOffset(std::int64_t x, std::int64_t y) {
    return planeOffset(static_cast<int>(x), static_cast<int>(y));
}

} // namespace

// A rectangle of more pixels than a block holds keeps as many of its top rows as fit (of a
// single row too long for it, the left part).
void getBlock(const Canvas& canvas, Point a, Point b, Block& block) {
    const std::int64_t left = withinReach(std::min(a.x, b.x));
    const std::int64_t top = withinReach(std::min(a.y, b.y));
    const std::int64_t width = std::min(withinReach(std::max(a.x, b.x)) - left + 1, blockCapacity);
    const std::int64_t height =
        std::min(withinReach(std::max(a.y, b.y)) - top + 1, blockCapacity / width);
    block.width = static_cast<int>(width);
    block.height = static_cast<int>(height);
    block.indices.fill(0);

    const Overlap columns = overlap(left, width, screenWidth);
    const Overlap rows = overlap(top, height, screenHeight);
    if (columns.from >= columns.to) {
        return;
    }
    for (std::int64_t row = rows.from; row < rows.to; ++row) {
        const std::uint8_t* from = &canvas.pixels[screenOffset(left + columns.from, top + row)];
        std::copy(from, from + (columns.to - columns.from),
                  &block.indices[static_cast<std::size_t>(row * width + columns.from)]);
    }
}

void putBlock(Canvas& canvas, Point topLeft, const Block& block) {
    const std::int64_t width = block.width;
    const std::int64_t height = block.height;
    if (width <= 0 || height <= 0 || width * height > blockCapacity) {
        return;
    }
    const std::int64_t left = topLeft.x;
    const std::int64_t top = topLeft.y;
    const Overlap columns = overlap(left, width, screenWidth);
    const Overlap rows = overlap(top, height, screenHeight);
    if (columns.from >= columns.to) {
        return;
    }
    const auto length = static_cast<std::size_t>(columns.to - columns.from);
    for (std::int64_t row = rows.from; row < rows.to; ++row) {
        xorRow(&canvas.pixels[screenOffset(left + columns.from, top + row)],
               &block.indices[static_cast<std::size_t>(row * width + columns.from)], length);
    }
}

} // namespace ttt3d::raster
