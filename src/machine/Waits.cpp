#include "machine/Waits.h"

namespace ttt3d::machine {

WaitEnd Waits::until(Micros deadline) {
    if (skipping_) {
        return WaitEnd::skipped;
    }
    host_.waitUntil(deadline);
    takeRequests();
    return skipping_ ? WaitEnd::skipped : WaitEnd::reached;
}

void Waits::atInput() {
    skipping_ = false;
    // A skip now has nothing left to skip, and the music playing on is not its business.
    for (Request request = host_.takeRequest(); request != Request::none;
         request = host_.takeRequest()) {
        if (request == Request::quit) {
            quit();
        }
    }
}

void Waits::takeRequests() {
    for (Request request = host_.takeRequest(); request != Request::none;
         request = host_.takeRequest()) {
        if (request == Request::quit) {
            quit();
        }
        if (!skipping_) {
            skipping_ = true;
            sound_.stop();
        }
    }
}

void Waits::quit() {
    sound_.stop();
    throw ProgramEnd{0};
}

} // namespace ttt3d::machine
