/*
 * Shows the screen state in a resizable SDL window. show() renders the state into a pixel buffer,
 * adds the cursor, applies the monitor's colours and presents the result only if it differs from
 * the last picture or the display is marked stale. present() enlarges that picture in two steps
 * and fills the space around it with the letterbox colour. open() must succeed before show() can
 * draw anything, and all SDL objects live in Impl, whose release() serves both close() and a
 * failed open().
 */
#include "platform/window/Display.h"

#include "platform/ScreenImage.h"
#include "platform/media/PngFile.h"
#include "platform/window/DisplayLoss.h"
#include "platform/window/QuietStandardError.h"
#include "platform/window/SharpScaling.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace ttt3d::window {

namespace {

constexpr int widestImage = textColumns * cellSize;
// The cursor is the underline of its cell, as the colour adapter drew it by default.
constexpr int cursorTopLine = 6;

void drawCursor(const ScreenState& screen, media::RgbImage& image) {
    // The cursor position counts from 1. Clamping it to the screen keeps the pixel writes below
    // inside the image.
    const int column = std::clamp(screen.cursorColumn, 1, screen.columns()) - 1;
    const int row = std::clamp(screen.cursorRow, 1, screenRows) - 1;
    std::uint32_t colour = 0;
    if (screen.mode == ScreenMode::text) {
        colour = adapterColours[screen.textCells[row * textColumns + column].foreground & 15];
    } else {
        colour = adapterColours[shownColour(screen, 3)];
    }
    for (int y = row * cellSize + cursorTopLine; y < (row + 1) * cellSize; ++y) {
        for (int x = column * cellSize; x < (column + 1) * cellSize; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 3;
            image.rgb[at] = static_cast<std::uint8_t>(colour >> 16);
            image.rgb[at + 1] = static_cast<std::uint8_t>(colour >> 8);
            image.rgb[at + 2] = static_cast<std::uint8_t>(colour);
        }
    }
}

// SDL falls back on drivers that show nothing when no display is there; a player would get a
// game nobody can see. They count only when asked for by name.
bool realDisplay() {
    // Null means that no video driver has been started.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) {
        return false;
    }
    if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) {
        return true;
    }
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // The variable may hold a comma-separated list of drivers, so the name is searched for within
    // it.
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

    // The next picture is built in image; shown holds the one presented last, which show()
    // compares against.
    media::RgbImage image;
    media::RgbImage shown;
    std::uint32_t shownLetterbox = 0;
    // Makes the next show() present even an unchanged picture.
    bool stale = true;
    Monitor monitor = Monitor::colour;

    // Takes everything down in the reverse order of its making: textures, renderer, window, then
    // the video subsystem. Each part is checked and reset, so this also works after an open() that
    // stopped halfway, and a second call does nothing.
    void release() {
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

    // Keeps the texture for as long as the size stays the same, so it is made anew only when the
    // layout or the screen mode changes. After a failure the sizes are zero and the caller draws
    // without it.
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
        // The step from this texture to the window need not be a whole multiple, so it is
        // smoothed; the step into it keeps the pixels square-edged.
        SDL_SetTextureScaleMode(enlarged, SDL_ScaleModeLinear);
        enlargedWidth = width;
        enlargedHeight = height;
        return true;
    }

    // Paints shown, not the screen state, so show() has to swap the new picture in first.
    void present(std::uint32_t letterbox) {
        int outputWidth = 0;
        int outputHeight = 0;
        SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
        SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(letterbox >> 16),
                               static_cast<Uint8>(letterbox >> 8), static_cast<Uint8>(letterbox),
                               255);
        SDL_RenderClear(renderer);
        // The width is zero just after open(), and then only the letterbox colour is painted.
        if (shown.width > 0 && outputWidth > 0 && outputHeight > 0) {
            SDL_Texture* native = shown.width == widestImage ? text : graphics;
            // The last argument is the length of a row in bytes: three a pixel, with no padding.
            SDL_UpdateTexture(native, nullptr, shown.rgb.data(), shown.width * 3);
            const PictureLayout layout =
                layoutPicture(outputWidth, outputHeight, shown.width, shown.height);
            const SDL_Rect target{layout.x, layout.y, layout.width, layout.height};
            if (prepareEnlarged(shown.width * layout.factorX, shown.height * layout.factorY) &&
                SDL_SetRenderTarget(renderer, enlarged) == 0) {
                SDL_RenderCopy(renderer, native, nullptr, nullptr);
                // Drawing must go back to the window before the enlarged picture is copied there.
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
        SDL_RenderPresent(renderer);
    }
};

Display::Display() : impl_(std::make_unique<Impl>()) {
    // Room for the widest picture from the start, so that changing the screen mode does not
    // reallocate.
    impl_->image.rgb.reserve(static_cast<std::size_t>(widestImage) * imageHeight * 3);
    impl_->shown.rgb.reserve(static_cast<std::size_t>(widestImage) * imageHeight * 3);
}

Display::~Display() {
    close();
}

// Closes any earlier window first, so it can be called again. Each failure fills in the error and
// leaves nothing open.
bool Display::open(int scale, bool fullscreen, std::string& error) {
    close();
    Impl& d = *impl_;
    bool started = false;
    {
        // The block ends the quiet right after the driver search, so later messages are seen
        // again.
        const QuietStandardError quiet;
        started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    if (!started) {
        error = SDL_GetError();
        return false;
    }
    d.videoStarted = true;
    // Can only be asked now, since SDL picks its driver during the initialization above.
    if (!realDisplay()) {
        error = "no display found";
        d.release();
        return false;
    }
    scale = std::max(1, scale);
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        // Shrinks the window until it fits the desktop: if 4 is too tall and 3 fits, it opens at
        // 3. At 1 it stops, whether or not that fits.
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
        // Read before release(), whose SDL calls could replace the message.
        error = SDL_GetError();
        d.release();
        return false;
    }
    SDL_SetWindowMinimumSize(d.window, unitWindowWidth, unitWindowHeight);
    watchForDisplayLoss();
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
    // More pixels than window units mean a HiDPI display; otherwise the software renderer is asked
    // for.
    if (pixelWidth <= width && pixelHeight <= height) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    }
    d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_TARGETTEXTURE);
    // Second try without render targets, which present() can do without.
    if (d.renderer == nullptr) {
        d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (d.renderer != nullptr) {
        d.text = d.nativeTexture(widestImage, imageHeight);
        d.graphics = d.nativeTexture(raster::screenWidth, imageHeight);
    }
    if (d.renderer == nullptr || d.text == nullptr || d.graphics == nullptr) {
        error = SDL_GetError();
        d.release();
        return false;
    }
    // Forgets the picture of an earlier window, so that the new one starts out black and the next
    // show() is sure to present.
    d.shown.width = 0;
    d.stale = true;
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

// True only when something was presented; a closed window or an unchanged picture gives false.
bool Display::show(const ScreenState& screen, bool cursorOn) {
    Impl& d = *impl_;
    if (d.window == nullptr) {
        return false;
    }
    renderScreen(screen, d.image);
    if (cursorOn) {
        drawCursor(screen, d.image);
    }
    // Comes after the cursor, so that the cursor takes on the monitor's colours too.
    showOn(d.monitor, d.image);
    // In text mode the surroundings take the border colour, in graphics mode black, both as the
    // chosen monitor shows them.
    const std::uint32_t letterbox = shownOn(
        d.monitor, screen.mode == ScreenMode::text ? adapterColours[screen.border & 15] : 0);
    if (!d.stale && letterbox == d.shownLetterbox && d.image.width == d.shown.width &&
        d.image.rgb == d.shown.rgb) {
        return false;
    }
    // Swapping saves a copy, and both buffers keep their memory. The old picture left in image is
    // replaced by the next renderScreen.
    std::swap(d.image, d.shown);
    d.shownLetterbox = letterbox;
    d.stale = false;
    d.present(letterbox);
    return true;
}

void Display::toggleFullscreen() {
    Impl& d = *impl_;
    if (d.window == nullptr) {
        return;
    }
    // The desktop fullscreen flag includes the SDL_WINDOW_FULLSCREEN bit, so this test recognizes
    // it.
    const bool full = (SDL_GetWindowFlags(d.window) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(d.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    d.stale = true;
}

// The choice is kept apart from the window: release() does not touch it, so it outlasts closing
// and reopening.
void Display::setMonitor(Monitor monitor) {
    impl_->monitor = monitor;
    impl_->stale = true;
}

Monitor Display::monitor() const {
    return impl_->monitor;
}

} // namespace ttt3d::window
