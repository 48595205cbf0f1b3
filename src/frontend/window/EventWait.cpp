#include "frontend/window/private/EventWait.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <ctime>
#include <poll.h>

namespace ttt3d::window {

void EventWait::attach(SDL_Window* window) {
    release();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE &&
        info.subsystem == SDL_SYSWM_X11 && info.info.x11.display != nullptr) {
        display_ = info.info.x11.display;
        fd_ = ConnectionNumber(info.info.x11.display);
    }
}

void EventWait::release() {
    display_ = nullptr;
    fd_ = -1;
}

Waited EventWait::wait(machine::Micros timeout, int wakeFd) {
    // Pushed by another thread, or left from the last look. The marker the library leaves
    // at the end of each look is none.
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_POLLSENTINEL - 1) == SDL_TRUE ||
        SDL_HasEvents(SDL_POLLSENTINEL + 1, SDL_LASTEVENT) == SDL_TRUE) {
        return Waited::eventsReady;
    }
    if (display_ == nullptr) {
        const machine::Micros milliseconds =
            std::min<machine::Micros>((timeout + 999) / 1000, INT_MAX);
        return SDL_WaitEventTimeout(nullptr, static_cast<int>(milliseconds)) != 0
                   ? Waited::eventsReady
                   : Waited::timedOut;
    }
    auto* display = static_cast<::Display*>(display_);
    // Sends what was drawn and takes in what came meanwhile: a flush also reads what the
    // server had sent, which would leave the connection quiet while events wait in the X
    // library's queue.
    if (XEventsQueued(display, QueuedAfterFlush) > 0) {
        return Waited::eventsReady;
    }
    std::array<pollfd, 2> fds{{{fd_, POLLIN, 0}, {wakeFd, POLLIN, 0}}};
    const timespec limit{static_cast<time_t>(timeout / 1'000'000),
                         static_cast<long>(timeout % 1'000'000 * 1000)};
    const int ready = ppoll(fds.data(), wakeFd >= 0 ? 2 : 1, &limit, nullptr);
    // A failed wait is handed on too: the window library's look finds out what is wrong.
    return ready == 0 ? Waited::timedOut : Waited::eventsReady;
}

} // namespace ttt3d::window
