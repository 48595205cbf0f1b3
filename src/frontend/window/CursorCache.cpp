/*
 * Keeps the window's pixels around the cursor twice, lit and dark, so that a step of the blink is
 * a small copy instead of a new drawing of the picture. The caller gets the rectangle from
 * blinkArea, hands it to begin, and stores each look with keep. From then on putBack writes a look
 * into the surface and show brings that area to the window. The copies hold only for one area and
 * one picture, so they are forgotten when either changes.
 */
#include "frontend/window/private/CursorCache.h"

#include "frontend/picture/CursorShape.h"
#include "frontend/picture/SharpScaling.h"

#include <algorithm>
#include <cstring>

namespace ttt3d::window {

namespace {

// Linear filtering carries a native pixel this far into its neighbours in the window.
constexpr int filterReach = 2;
// Room for the window's pixels around one cell of a large window, set aside before play.
constexpr std::size_t cellAreaRoom = 64 * 1024;
// Display checks that the surface has pixels of this size before it uses the cache.
constexpr int bytesPerPixel = 4;

std::size_t look(bool lit) {
    return lit ? 1 : 0;
}

} // namespace

CursorCache::CursorCache() {
    for (std::vector<std::uint8_t>& pixels : pixels_) {
        pixels.reserve(cellAreaRoom);
    }
}

SDL_Rect CursorCache::blinkArea(const machine::ScreenState& screen,
                                const machine::RgbImage& picture, int outputWidth,
                                int outputHeight) {
    const frontend::PixelBox box = frontend::cursorBox(screen);
    const frontend::PictureLayout layout =
        frontend::layoutPicture(outputWidth, outputHeight, picture.width, picture.height);
    const int right = box.x + box.width;
    const int bottom = box.y + box.height;
    // Left and top round down, right and bottom round up, so partly covered pixels are included.
    // With a picture 320 wide drawn 1000 wide at x 0, a box from 9 to 17 covers 28 to 54, and 26
    // to 56 with the filter's reach.
    const int x0 = std::max(0, layout.x + box.x * layout.width / picture.width - filterReach);
    const int y0 = std::max(0, layout.y + box.y * layout.height / picture.height - filterReach);
    const int x1 = std::min(outputWidth,
                            layout.x + (right * layout.width + picture.width - 1) / picture.width +
                                filterReach);
    const int y1 = std::min(
        outputHeight,
        layout.y + (bottom * layout.height + picture.height - 1) / picture.height + filterReach);
    // A box wholly outside the window gives a width or height of 0, not a negative one.
    return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void CursorCache::begin(const SDL_Rect& area) {
    area_ = area;
    forget();
}

void CursorCache::keep(const SDL_Surface& surface, bool lit) {
    std::vector<std::uint8_t>& to = pixels_[look(lit)];
    const auto rowBytes = static_cast<std::size_t>(area_.w) * bytesPerPixel;
    to.resize(rowBytes * static_cast<std::size_t>(area_.h));
    const auto* pixels = static_cast<const std::uint8_t*>(surface.pixels);
    // Row by row, because the surface's pitch may be larger than the area's row, while the copy is
    // packed without gaps.
    for (int y = 0; y < area_.h; ++y) {
        std::memcpy(&to[static_cast<std::size_t>(y) * rowBytes],
                    pixels + static_cast<std::size_t>(area_.y + y) * surface.pitch +
                        static_cast<std::size_t>(area_.x) * bytesPerPixel,
                    rowBytes);
    }
    kept_[look(lit)] = true;
}

// Needs a copy of this look kept since the last begin(), from a surface of the same size; Display
// asks ready() first.
void CursorCache::putBack(SDL_Surface& surface, bool lit) {
    const std::vector<std::uint8_t>& from = pixels_[look(lit)];
    const auto rowBytes = static_cast<std::size_t>(area_.w) * bytesPerPixel;
    auto* pixels = static_cast<std::uint8_t*>(surface.pixels);
    for (int y = 0; y < area_.h; ++y) {
        std::memcpy(pixels + static_cast<std::size_t>(area_.y + y) * surface.pitch +
                        static_cast<std::size_t>(area_.x) * bytesPerPixel,
                    &from[static_cast<std::size_t>(y) * rowBytes], rowBytes);
    }
}

bool CursorCache::show(SDL_Window* window, SDL_Surface* surface) {
    return surfaceArea_.show(window, surface, area_);
}

void CursorCache::release() {
    surfaceArea_.release();
    forget();
}

} // namespace ttt3d::window
