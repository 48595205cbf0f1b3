// The frame rate of the window, the terminal and the page, and the time that never comes.
#pragma once

#include "machine/Host.h"

#include <cstdint>

namespace ttt3d::frontend {

// A time later than any run reaches: a wait for it ends only by an event.
inline constexpr machine::Micros forever = INT64_MAX / 2;
// At most 60 frames a second.
inline constexpr machine::Micros frameInterval = 16'667;

// When the next frame may be presented: a frame interval after the last one.
class FramePacing {
public:
    bool allows(machine::Micros now) const { return now >= nextAllowed(); }
    machine::Micros nextAllowed() const { return last_ + frameInterval; }
    void presented(machine::Micros now) { last_ = now; }
    // The next frame may come at once, whenever the last one was.
    void allowAtOnce() { last_ = -frameInterval; }

private:
    machine::Micros last_ = -frameInterval;
};

} // namespace ttt3d::frontend
