/*
 * Keeps waiting requests packed at the front of a fixed array, so slot 0 is the oldest and count_
 * indexes the next free slot.
 */
#include "frontend/keys/RequestQueue.h"

#include <algorithm>

namespace ttt3d::frontend {

bool RequestQueue::push(machine::Request request) {
    if (count_ >= room) {
        return false;
    }
    requests_[static_cast<std::size_t>(count_++)] = request;
    return true;
}

machine::Request RequestQueue::take() {
    if (count_ == 0) {
        return machine::Request::none;
    }
    const machine::Request oldest = requests_[0];
    // The last slot keeps a stale copy, which stays beyond count_ until push() overwrites it.
    std::copy(requests_.begin() + 1, requests_.end(), requests_.begin());
    --count_;
    return oldest;
}

} // namespace ttt3d::frontend
