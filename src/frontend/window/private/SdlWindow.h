// The window on the desktop: SDL's video, the window with its renderer, going fullscreen,
// and the wait for the window's events.
#pragma once

#include "frontend/window/private/EventWait.h"
#include "machine/Host.h"

#include <SDL.h>

#include <string>

namespace ttt3d::window {

// What the title says after the program's name while the program's last screen waits for a
// key to close the window: said outside the screen, which stays as the program left it.
inline constexpr const char* closingTitleEnd = " - press any key to close";

class SdlWindow {
public:
    SdlWindow() = default;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow() { close(); }

    // Opens the window with `title`, scale times the unit window (smaller if the desktop is
    // smaller), and its renderer. On failure `error` says why and nothing stays open.
    bool open(const std::string& title, int scale, bool fullscreen, std::string& error);
    void close();
    bool isOpen() const { return window_ != nullptr; }

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // Whether the renderer is the software one, which draws into the window's surface.
    bool drawsSurface() const { return drawsSurface_; }
    // Fullscreen on the desktop's size, or back to the size the window had before, with or
    // without a window manager.
    void toggleFullscreen();
    void setTitle(const char* title);
    // Waits up to `timeout` (> 0) for the window's events or for `wakeFd` (-1 for none) to be
    // readable; `eventsReady` when the window library's events are to be taken now.
    Waited waitForEvents(machine::Micros timeout, int wakeFd) {
        return events_.wait(timeout, wakeFd);
    }

private:
    // In fullscreen SDL takes the display's size for the window's at once and draws for it;
    // without a window manager to carry out the request, the window is given that size here.
    void fillDisplayUnmanaged();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool videoStarted_ = false;
    bool drawsSurface_ = false;
    // The place and size of the window out of fullscreen, which leaving fullscreen gives it
    // back.
    SDL_Rect windowed_{};
    EventWait events_;
};

} // namespace ttt3d::window
