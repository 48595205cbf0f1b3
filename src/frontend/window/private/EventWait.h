// Waits for the window's events without the window library's round through its event
// sources, which on X reads the connection some twenty times each pass: a blinking cursor
// would spend more there than on the blink itself.
#pragma once

#include "machine/Host.h"

#include <SDL.h>

namespace ttt3d::window {

enum class Waited { timedOut, eventsReady };

class EventWait {
public:
    EventWait() = default;
    EventWait(const EventWait&) = delete;
    EventWait& operator=(const EventWait&) = delete;

    // Takes the window's connection to the X server, once the window is open. Without one
    // (another display server) each wait is the window library's own.
    void attach(SDL_Window* window);
    // Before the window goes.
    void release();
    // Waits up to `timeout` (> 0) until the window library has events to hand out, the
    // display server has sent something (or the connection broke) or `wakeFd` (-1 for none)
    // is readable. `eventsReady` means: take the window library's events now.
    Waited wait(machine::Micros timeout, int wakeFd);

private:
    void* display_ = nullptr; // the X library's Display, known only in EventWait.cpp
    int fd_ = -1;
};

} // namespace ttt3d::window
