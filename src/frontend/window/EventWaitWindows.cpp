#include "frontend/window/private/EventWait.h"

#include <algorithm>
#include <climits>

// Windows has no X connection to wait on: each wait is the window library's own, which a
// stop event ends too, as the catcher's wake function pushes an event (StopSignals).

namespace ttt3d::window {

void EventWait::attach(SDL_Window* /*window*/) {}

void EventWait::release() {}

Waited EventWait::wait(machine::Micros timeout, int /*wakeFd*/) {
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_POLLSENTINEL - 1) == SDL_TRUE ||
        SDL_HasEvents(SDL_POLLSENTINEL + 1, SDL_LASTEVENT) == SDL_TRUE) {
        return Waited::eventsReady;
    }
    const machine::Micros milliseconds = std::min<machine::Micros>((timeout + 999) / 1000, INT_MAX);
    return SDL_WaitEventTimeout(nullptr, static_cast<int>(milliseconds)) != 0 ? Waited::eventsReady
                                                                              : Waited::timedOut;
}

} // namespace ttt3d::window
