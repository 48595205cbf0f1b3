// The player's requests (skip ahead, readout, quit) on their way to the machine, oldest first.
#pragma once

#include "machine/Host.h"

#include <array>

namespace ttt3d::frontend {

class RequestQueue {
public:
    // More requests than this at once are dropped.
    static constexpr int room = 4;

    // False (and the request dropped) when `room` requests wait already.
    bool push(machine::Request request);
    // The oldest request, which leaves the queue; Request::none when none waits.
    machine::Request take();
    bool empty() const { return count_ == 0; }

private:
    std::array<machine::Request, room> requests_{};
    int count_ = 0;
};

} // namespace ttt3d::frontend
