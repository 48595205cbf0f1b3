#include "machine/raster/Raster.h"

#include "machine/raster/private/Reach.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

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
    for (std::int64_t row = rows.from; row < rows.to; ++row) {
        for (std::int64_t column = columns.from; column < columns.to; ++column) {
            block.indices[static_cast<std::size_t>(row * width + column)] =
                static_cast<std::uint8_t>(
                    pixel(canvas, static_cast<int>(left + column), static_cast<int>(top + row)));
        }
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
    for (std::int64_t row = rows.from; row < rows.to; ++row) {
        for (std::int64_t column = columns.from; column < columns.to; ++column) {
            const auto x = static_cast<int>(left + column);
            const auto y = static_cast<int>(top + row);
            const int index = block.indices[static_cast<std::size_t>(row * width + column)];
            setPixel(canvas, x, y, pixel(canvas, x, y) ^ index);
        }
    }
}

} // namespace ttt3d::raster
