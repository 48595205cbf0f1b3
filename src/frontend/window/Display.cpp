/*
 * Shows the machine's screen in a window and draws only when something differs. show() paints into
 * image_, compares it with shown_, and on a difference swaps the two and presents. showCursor()
 * serves the blink: where the window draws into a surface it exchanges only the cursor's area
 * through the cache, and otherwise falls back to show(). stale_ forces the next drawing even if
 * the picture is the same.
 */
#include "frontend/window/private/Display.h"

#include "frontend/system/ErrorLine.h"
#include "machine/ScreenImage.h"

#include <string>
#include <utility>

namespace ttt3d::window {

namespace {

constexpr std::size_t widestImageBytes =
    std::size_t{machine::textColumns} * machine::cellSize * machine::imageHeight * 3;

} // namespace

Display::Display() {
    // The pictures are painted every frame; their room is made once.
    for (machine::RgbImage* image : {&image_, &shown_, &other_}) {
        image->rgb.reserve(widestImageBytes);
    }
}

bool Display::open(const std::string& title, int scale, bool fullscreen, std::string& error) {
    close();
    if (!window_.open(title, scale, fullscreen, error)) {
        return false;
    }
    const PictureComposer::Drawing drawing = window_.drawsSurface()
                                                 ? PictureComposer::Drawing::intoSurface
                                                 : PictureComposer::Drawing::byRenderer;
    if (!composer_.create(window_.renderer(), window_.window(), drawing)) {
        // The message is read before close(), whose own SDL calls could replace it.
        error = SDL_GetError();
        close();
        return false;
    }
    // The first frame is the screen's, at the host's first draw: a black one before it would
    // cost the window's first picture a whole present.
    shown_.width = 0;
    stale_ = true;
    return true;
}

void Display::close() {
    // The cache and the composer work on the window's surface and renderer, so they are released
    // before the window goes.
    cursorCache_.release();
    composer_.release();
    window_.close();
}

void Display::present(std::uint32_t letterbox) {
    compose(letterbox);
    SDL_RenderPresent(window_.renderer());
}

void Display::compose(std::uint32_t letterbox) {
    if (composer_.compose(shown_, letterbox)) {
        failureTold_ = false;
        return;
    }
    // A failure that lasts is reported once, not at every frame; the next success arms the message
    // again.
    if (!failureTold_) {
        frontend::sayError(std::string("cannot draw the picture (") + SDL_GetError() + ")");
        failureTold_ = true;
    }
}

bool Display::show(const machine::ScreenState& screen, bool cursorLit) {
    if (!window_.isOpen()) {
        return false;
    }
    paintScreen(screen, cursorLit, monitor_, image_);
    const std::uint32_t letterbox = letterboxColour(screen, monitor_);
    if (!stale_ && letterbox == shownLetterbox_ && image_.width == shown_.width &&
        image_.rgb == shown_.rgb) {
        return false;
    }
    std::swap(image_, shown_);
    shownLetterbox_ = letterbox;
    stale_ = false;
    shownCursor_ = cursorLit;
    // The whole surface is drawn anew and the cursor may have moved, so the kept pixels no longer
    // fit.
    cursorCache_.forget();
    present(letterbox);
    return true;
}

// Meant for a step of the blink alone: once both looks are cached, other changes of the screen are
// not noticed here and need show().
bool Display::showCursor(const machine::ScreenState& screen, bool cursorLit) {
    if (!window_.isOpen()) {
        return false;
    }
    if (stale_ || !window_.drawsSurface() || shown_.width == 0) {
        return show(screen, cursorLit);
    }
    if (cursorLit == shownCursor_) {
        return false;
    }
    if (!showOtherCursor(screen)) {
        return show(screen, cursorLit);
    }
    return true;
}

bool Display::showOtherCursor(const machine::ScreenState& screen) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_.window());
    // The cache copies pixels of four bytes; for others the caller draws the whole picture.
    if (surface == nullptr || surface->format->BytesPerPixel != 4) {
        return false;
    }
    const bool turned = !shownCursor_;
    if (!cursorCache_.ready()) {
        const SDL_Rect area = CursorCache::blinkArea(screen, shown_, surface->w, surface->h);
        if (area.w == 0 || area.h == 0) {
            return false;
        }
        cursorCache_.begin(area);
        // The surface still holds the current look, so it is kept before the other one is drawn
        // over it.
        cursorCache_.keep(*surface, shownCursor_);
        paintScreen(screen, turned, monitor_, other_);
        std::swap(shown_, other_);
        compose(shownLetterbox_);
        // SDL may queue drawing commands; without the flush, the copy below could be taken before
        // the new look is in the surface.
        SDL_RenderFlush(window_.renderer());
        cursorCache_.keep(*surface, turned);
    } else {
        cursorCache_.putBack(*surface, turned);
        // The pictures change places along with the pixels, so shown_ matches the window and the
        // next show() compares with the right one.
        std::swap(shown_, other_);
    }
    shownCursor_ = turned;
    cursorCache_.show(window_.window(), surface);
    return true;
}

void Display::toggleFullscreen() {
    window_.toggleFullscreen();
    // The window's size changes while the picture may not, so the comparison in show() alone would
    // skip the drawing.
    stale_ = true;
}

void Display::setMonitor(Monitor monitor) {
    monitor_ = monitor;
    stale_ = true;
}

} // namespace ttt3d::window
