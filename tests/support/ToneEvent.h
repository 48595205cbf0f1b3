// A tone as the machine hands it to its host, for tests that log what reached the speaker.
#pragma once

#include "machine/Host.h"

namespace ttt3d::test {

// One call of Host::sound, as made.
struct ToneEvent {
    machine::Micros start;
    machine::Micros length;
    int hertz;

    bool operator==(const ToneEvent&) const = default;
};

} // namespace ttt3d::test
