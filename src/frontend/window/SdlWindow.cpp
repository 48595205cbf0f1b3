#include "frontend/window/private/SdlWindow.h"

#include "frontend/system/QuietStandardError.h"
#include "frontend/window/WindowFrontEnd.h"
#include "frontend/window/private/DisplayLoss.h"
#include "frontend/window/private/ServerWindow.h"

#include <algorithm>
#include <cstring>

namespace ttt3d::window {

namespace {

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

bool SdlWindow::open(const std::string& title, int scale, bool fullscreen, std::string& error) {
    close();
    bool started = false;
    {
        const frontend::QuietStandardError quiet;
        started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    if (!started) {
        error = SDL_GetError();
        return false;
    }
    videoStarted_ = true;
    if (!realDisplay()) {
        error = "no display found";
        close();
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
    // Made hidden and shown once its renderer is ready: what the window needs of the X server
    // is asked for before the server maps it, and the first frame waits for no answer.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               scale * unitWindowWidth, scale * unitWindowHeight, flags);
    if (window_ == nullptr) {
        error = SDL_GetError();
        close();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, unitWindowWidth, unitWindowHeight);
    windowed_ = {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, scale * unitWindowWidth,
                 scale * unitWindowHeight};
    if (fullscreen) {
        fillDisplayUnmanaged();
    }
    watchForDisplayLoss();
    events_.attach(window_);
    // The picture is small and changes seldom: SDL's software renderer draws it with a few
    // megabytes and no threads, where a GL driver (a software rasterizer without a GPU) costs
    // some 80 MB and a thread per core. Only a HiDPI window, whose pixels the software path
    // would not reach, gets the accelerated renderer. SDL_RENDER_DRIVER still decides first.
    int width = 0;
    int height = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
    SDL_GetWindowSize(window_, &width, &height);
    SDL_GetWindowSizeInPixels(window_, &pixelWidth, &pixelHeight);
    if (pixelWidth <= width && pixelHeight <= height) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
    if (renderer_ == nullptr) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer_ == nullptr) {
        error = SDL_GetError();
        close();
        return false;
    }
    SDL_RendererInfo info{};
    drawsSurface_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_ShowWindow(window_);
    return true;
}

void SdlWindow::close() {
    events_.release();
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted_ = false;
    }
}

void SdlWindow::fillDisplayUnmanaged() {
    SDL_Rect display{};
    if (!managedWindow(window_) &&
        SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) == 0) {
        placeOnServer(window_, display);
    }
}

void SdlWindow::setTitle(const char* title) {
    if (window_ != nullptr) {
        SDL_SetWindowTitle(window_, title);
    }
}

void SdlWindow::toggleFullscreen() {
    if (window_ == nullptr) {
        return;
    }
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    if (!full) {
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        fillDisplayUnmanaged();
        return;
    }
    SDL_SetWindowFullscreen(window_, 0);
    if (!managedWindow(window_)) {
        // SDL keeps the fullscreen size as the window's until it is asked for another, and
        // then gives the window that size and draws for it.
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
}

} // namespace ttt3d::window
