#include "machine/Waits.h"

#include "machine/ExitStatus.h"

namespace ttt3d::machine {

WaitEnd Waits::until(Micros deadline) {
    // The host also returns early for a readout request, which leaves the wait to go on.
    while (!skipping_) {
        host_.waitUntil(deadline);
        takeRequests(Moment::inWait);
        if (host_.now() >= deadline) {
            break;
        }
    }
    return skipping_ ? WaitEnd::skipped : WaitEnd::reached;
}

void Waits::atInput(Request keyRequest) {
    skipping_ = false;
    take(keyRequest, Moment::atInput);
    takeRequests(Moment::atInput);
}

void Waits::takeRequests(Moment moment) {
    for (Request request = host_.takeRequest(); request != Request::none;
         request = host_.takeRequest()) {
        take(request, moment);
    }
}

void Waits::take(Request request, Moment moment) {
    switch (request) {
    case Request::none:
        return;
    case Request::quit:
        quit();
    case Request::readout:
        readout_.answer();
        return;
    case Request::hint:
        hint_.answer();
        return;
    case Request::skipAhead:
        // A skip at input has nothing left to skip, and the music playing on is not its
        // business.
        if (moment == Moment::inWait && !skipping_) {
            skipping_ = true;
            sound_.stop();
        }
        return;
    }
}

void Waits::quit() {
    sound_.stop();
    throw ProgramEnd{endedStatus};
}

} // namespace ttt3d::machine
