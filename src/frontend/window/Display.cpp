#include "frontend/window/private/Display.h"

#include "frontend/window/private/DisplayLoss.h"
#include "frontend/window/private/QuietStandardError.h"
#include "frontend/window/private/SharpScaling.h"
#include "frontend/window/private/SurfaceArea.h"
#include "machine/ScreenImage.h"
#include "media/PngFile.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace ttt3d::window {

namespace {

constexpr int widestImage = machine::textColumns * machine::cellSize;
// The cursor is the underline of its cell, as the colour adapter drew it by default.
constexpr int cursorTopLine = 6;

void drawCursor(const machine::ScreenState& screen, machine::RgbImage& image) {
    const int column = std::clamp(screen.cursorColumn, 1, screen.columns()) - 1;
    const int row = std::clamp(screen.cursorRow, 1, machine::screenRows) - 1;
    std::uint32_t colour = 0;
    if (screen.mode == machine::ScreenMode::text) {
        colour = machine::adapterColours
            [screen.textCells[row * machine::textColumns + column].foreground & 15];
    } else {
        colour = machine::adapterColours[machine::shownColour(screen, 3)];
    }
    for (int y = row * machine::cellSize + cursorTopLine; y < (row + 1) * machine::cellSize; ++y) {
        for (int x = column * machine::cellSize; x < (column + 1) * machine::cellSize; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 3;
            image.rgb[at] = static_cast<std::uint8_t>(colour >> 16);
            image.rgb[at + 1] = static_cast<std::uint8_t>(colour >> 8);
            image.rgb[at + 2] = static_cast<std::uint8_t>(colour);
        }
    }
}

// Linear filtering carries a native pixel this far into its neighbours in the window.
constexpr int filterReach = 2;
// Room for the window's pixels around one cell of a large window, set aside before play.
constexpr std::size_t cellAreaRoom = 64 * 1024;

// The window's pixels around the cursor's cell, the part a blink changes; empty if none.
SDL_Rect cursorArea(const machine::ScreenState& screen, const machine::RgbImage& shown,
                    int outputWidth, int outputHeight) {
    const int column = std::clamp(screen.cursorColumn, 1, screen.columns()) - 1;
    const int row = std::clamp(screen.cursorRow, 1, machine::screenRows) - 1;
    const PictureLayout layout =
        layoutPicture(outputWidth, outputHeight, shown.width, shown.height);
    const int left = column * machine::cellSize;
    const int top = row * machine::cellSize + cursorTopLine;
    const int right = (column + 1) * machine::cellSize;
    const int bottom = (row + 1) * machine::cellSize;
    const int x0 = std::max(0, layout.x + left * layout.width / shown.width - filterReach);
    const int y0 = std::max(0, layout.y + top * layout.height / shown.height - filterReach);
    const int x1 =
        std::min(outputWidth,
                 layout.x + (right * layout.width + shown.width - 1) / shown.width + filterReach);
    const int y1 = std::min(outputHeight,
                            layout.y + (bottom * layout.height + shown.height - 1) / shown.height +
                                filterReach);
    return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void copyOut(const SDL_Surface& surface, const SDL_Rect& area, std::vector<std::uint8_t>& to) {
    const auto rowBytes = static_cast<std::size_t>(area.w) * 4;
    to.resize(rowBytes * static_cast<std::size_t>(area.h));
    const auto* pixels = static_cast<const std::uint8_t*>(surface.pixels);
    for (int y = 0; y < area.h; ++y) {
        std::memcpy(&to[static_cast<std::size_t>(y) * rowBytes],
                    pixels + static_cast<std::size_t>(area.y + y) * surface.pitch +
                        static_cast<std::size_t>(area.x) * 4,
                    rowBytes);
    }
}

void copyIn(const std::vector<std::uint8_t>& from, const SDL_Rect& area, SDL_Surface& surface) {
    const auto rowBytes = static_cast<std::size_t>(area.w) * 4;
    auto* pixels = static_cast<std::uint8_t*>(surface.pixels);
    for (int y = 0; y < area.h; ++y) {
        std::memcpy(pixels + static_cast<std::size_t>(area.y + y) * surface.pitch +
                        static_cast<std::size_t>(area.x) * 4,
                    &from[static_cast<std::size_t>(y) * rowBytes], rowBytes);
    }
}

// SDL falls back on drivers that show nothing when no display is there; a player would get a
// game nobody can see. They count only when asked for by name.
bool realDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) {
        return false;
    }
    if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) {
        return true;
    }
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked != nullptr && std::strstr(asked, driver) != nullptr;
}

} // namespace

struct Display::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* text = nullptr;     // 640x200, enlarged nearest-neighbour
    SDL_Texture* graphics = nullptr; // 320x200
    SDL_Texture* enlarged = nullptr; // whole multiples of the native size, filtered on
    int enlargedWidth = 0;
    int enlargedHeight = 0;
    bool videoStarted = false;

    machine::RgbImage image;
    machine::RgbImage shown;
    std::uint32_t shownLetterbox = 0;
    bool stale = true;
    Monitor monitor = Monitor::colour;
    // The software renderer draws into the window's surface, which a blink then changes in
    // place: the window's pixels around the cursor's cell with the cursor off [0] and on [1],
    // taken once a picture is shown, and the picture with the cursor turned the other way.
    bool drawsSurface = false;
    bool shownCursor = false;
    bool blinkReady = false;
    SDL_Rect blinkArea{};
    std::array<std::vector<std::uint8_t>, 2> blinkPixels;
    machine::RgbImage other;
    SurfaceArea surfaceArea;
    EventWait events;

    void release() {
        surfaceArea.release();
        events.release();
        blinkReady = false;
        for (SDL_Texture** texture : {&enlarged, &text, &graphics}) {
            if (*texture != nullptr) {
                SDL_DestroyTexture(*texture);
                *texture = nullptr;
            }
        }
        enlargedWidth = enlargedHeight = 0;
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
            window = nullptr;
        }
        if (videoStarted) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            videoStarted = false;
        }
    }

    SDL_Texture* nativeTexture(int width, int height) {
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB24,
                                                 SDL_TEXTUREACCESS_STREAMING, width, height);
        if (texture != nullptr) {
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        }
        return texture;
    }

    bool prepareEnlarged(int width, int height) {
        if (enlarged != nullptr && enlargedWidth == width && enlargedHeight == height) {
            return true;
        }
        if (enlarged != nullptr) {
            SDL_DestroyTexture(enlarged);
        }
        enlarged = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                     width, height);
        if (enlarged == nullptr) {
            enlargedWidth = enlargedHeight = 0;
            return false;
        }
        SDL_SetTextureScaleMode(enlarged, SDL_ScaleModeLinear);
        enlargedWidth = width;
        enlargedHeight = height;
        return true;
    }

    void present(std::uint32_t letterbox) {
        compose(letterbox);
        SDL_RenderPresent(renderer);
    }

    // The picture with the cursor turned the other way, drawn into the window's surface but
    // shown only around the cursor: a whole picture once, then the cell's pixels alone.
    bool showOtherCursor(const machine::ScreenState& screen) {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (surface == nullptr || surface->format->BytesPerPixel != 4) {
            return false;
        }
        const int turned = shownCursor ? 0 : 1;
        if (!blinkReady) {
            blinkArea = cursorArea(screen, shown, surface->w, surface->h);
            if (blinkArea.w == 0 || blinkArea.h == 0) {
                return false;
            }
            copyOut(*surface, blinkArea, blinkPixels[static_cast<std::size_t>(1 - turned)]);
            machine::renderScreen(screen, other);
            if (turned == 1) {
                drawCursor(screen, other);
            }
            showOn(monitor, other);
            std::swap(shown, other);
            compose(shownLetterbox);
            SDL_RenderFlush(renderer);
            copyOut(*surface, blinkArea, blinkPixels[static_cast<std::size_t>(turned)]);
            blinkReady = true;
        } else {
            copyIn(blinkPixels[static_cast<std::size_t>(turned)], blinkArea, *surface);
            std::swap(shown, other);
        }
        shownCursor = turned == 1;
        surfaceArea.show(window, surface, blinkArea);
        return true;
    }

    void compose(std::uint32_t letterbox) {
        int outputWidth = 0;
        int outputHeight = 0;
        SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
        SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(letterbox >> 16),
                               static_cast<Uint8>(letterbox >> 8), static_cast<Uint8>(letterbox),
                               255);
        SDL_RenderClear(renderer);
        if (shown.width > 0 && outputWidth > 0 && outputHeight > 0) {
            SDL_Texture* native = shown.width == widestImage ? text : graphics;
            SDL_UpdateTexture(native, nullptr, shown.rgb.data(), shown.width * 3);
            const PictureLayout layout =
                layoutPicture(outputWidth, outputHeight, shown.width, shown.height);
            const SDL_Rect target{layout.x, layout.y, layout.width, layout.height};
            if (prepareEnlarged(shown.width * layout.factorX, shown.height * layout.factorY) &&
                SDL_SetRenderTarget(renderer, enlarged) == 0) {
                SDL_RenderCopy(renderer, native, nullptr, nullptr);
                SDL_SetRenderTarget(renderer, nullptr);
                SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(letterbox >> 16),
                                       static_cast<Uint8>(letterbox >> 8),
                                       static_cast<Uint8>(letterbox), 255);
                SDL_RenderClear(renderer);
                SDL_RenderCopy(renderer, enlarged, nullptr, &target);
            } else {
                // Without render targets the picture is still right, only less crisp.
                SDL_RenderCopy(renderer, native, nullptr, &target);
            }
        }
    }
};

Display::Display() : impl_(std::make_unique<Impl>()) {
    impl_->image.rgb.reserve(static_cast<std::size_t>(widestImage) * machine::imageHeight * 3);
    impl_->shown.rgb.reserve(static_cast<std::size_t>(widestImage) * machine::imageHeight * 3);
    impl_->other.rgb.reserve(static_cast<std::size_t>(widestImage) * machine::imageHeight * 3);
    for (std::vector<std::uint8_t>& pixels : impl_->blinkPixels) {
        pixels.reserve(cellAreaRoom);
    }
}

Display::~Display() {
    close();
}

bool Display::open(int scale, bool fullscreen, std::string& error) {
    close();
    Impl& d = *impl_;
    bool started = false;
    {
        const QuietStandardError quiet;
        started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    if (!started) {
        error = SDL_GetError();
        return false;
    }
    d.videoStarted = true;
    if (!realDisplay()) {
        error = "no display found";
        d.release();
        return false;
    }
    scale = std::max(1, scale);
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        while (scale > 1 &&
               (scale * unitWindowWidth > usable.w || scale * unitWindowHeight > usable.h)) {
            --scale;
        }
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    d.window = SDL_CreateWindow(windowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                scale * unitWindowWidth, scale * unitWindowHeight, flags);
    if (d.window == nullptr) {
        error = SDL_GetError();
        d.release();
        return false;
    }
    SDL_SetWindowMinimumSize(d.window, unitWindowWidth, unitWindowHeight);
    watchForDisplayLoss();
    d.events.attach(d.window);
    // The picture is small and changes seldom: SDL's software renderer draws it with a few
    // megabytes and no threads, where a GL driver (a software rasterizer without a GPU) costs
    // some 80 MB and a thread per core. Only a HiDPI window, whose pixels the software path
    // would not reach, gets the accelerated renderer. SDL_RENDER_DRIVER still decides first.
    int width = 0;
    int height = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
    SDL_GetWindowSize(d.window, &width, &height);
    SDL_GetWindowSizeInPixels(d.window, &pixelWidth, &pixelHeight);
    if (pixelWidth <= width && pixelHeight <= height) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    }
    d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_TARGETTEXTURE);
    if (d.renderer == nullptr) {
        d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (d.renderer != nullptr) {
        d.text = d.nativeTexture(widestImage, machine::imageHeight);
        d.graphics = d.nativeTexture(raster::screenWidth, machine::imageHeight);
    }
    if (d.renderer == nullptr || d.text == nullptr || d.graphics == nullptr) {
        error = SDL_GetError();
        d.release();
        return false;
    }
    SDL_RendererInfo info{};
    d.drawsSurface =
        SDL_GetRendererInfo(d.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    d.shown.width = 0;
    d.stale = true;
    d.blinkReady = false;
    d.present(0);
    return true;
}

void Display::close() {
    impl_->release();
}

bool Display::isOpen() const {
    return impl_->window != nullptr;
}

void Display::invalidate() {
    impl_->stale = true;
}

bool Display::show(const machine::ScreenState& screen, bool cursorOn) {
    Impl& d = *impl_;
    if (d.window == nullptr) {
        return false;
    }
    machine::renderScreen(screen, d.image);
    if (cursorOn) {
        drawCursor(screen, d.image);
    }
    showOn(d.monitor, d.image);
    const std::uint32_t letterbox = shownOn(
        d.monitor,
        screen.mode == machine::ScreenMode::text ? machine::adapterColours[screen.border & 15] : 0);
    if (!d.stale && letterbox == d.shownLetterbox && d.image.width == d.shown.width &&
        d.image.rgb == d.shown.rgb) {
        return false;
    }
    std::swap(d.image, d.shown);
    d.shownLetterbox = letterbox;
    d.stale = false;
    d.shownCursor = cursorOn;
    d.blinkReady = false;
    d.present(letterbox);
    return true;
}

bool Display::showCursor(const machine::ScreenState& screen, bool cursorOn) {
    Impl& d = *impl_;
    if (d.window == nullptr) {
        return false;
    }
    if (d.stale || !d.drawsSurface || d.shown.width == 0) {
        return show(screen, cursorOn);
    }
    if (cursorOn == d.shownCursor) {
        return false;
    }
    if (!d.showOtherCursor(screen)) {
        return show(screen, cursorOn);
    }
    return true;
}

void Display::toggleFullscreen() {
    Impl& d = *impl_;
    if (d.window == nullptr) {
        return;
    }
    const bool full = (SDL_GetWindowFlags(d.window) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(d.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    d.stale = true;
}

void Display::setMonitor(Monitor monitor) {
    impl_->monitor = monitor;
    impl_->stale = true;
}

Monitor Display::monitor() const {
    return impl_->monitor;
}

Waited Display::waitForEvents(machine::Micros timeout, int wakeFd) {
    return impl_->events.wait(timeout, wakeFd);
}

} // namespace ttt3d::window
