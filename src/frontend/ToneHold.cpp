/*
 * Keeps tones in the order asked for while holding is on; release and drop both turn it off and
 * empty the store.
 */
#include "frontend/ToneHold.h"

#include <algorithm>

namespace ttt3d::frontend {

void ToneHold::hold() {
    holding_ = true;
}

bool ToneHold::sound(machine::Micros start, machine::Micros length, int hertz) {
    if (!holding_) {
        return false;
    }
    if (held_.count < capacity) {
        held_.tones[static_cast<std::size_t>(held_.count++)] = {start, length, hertz};
    }
    return true;
}

bool ToneHold::silence(machine::Micros from) {
    if (!holding_) {
        return false;
    }
    // Compacts in place: kept never passes i, so no unread tone is overwritten.
    int kept = 0;
    for (int i = 0; i < held_.count; ++i) {
        Tone tone = held_.tones[static_cast<std::size_t>(i)];
        if (tone.start >= from) {
            continue;
        }
        // A tone at 100 of length 50, silenced from 120, keeps length 20.
        tone.length = std::min(tone.length, from - tone.start);
        held_.tones[static_cast<std::size_t>(kept++)] = tone;
    }
    held_.count = kept;
    return true;
}

ToneHold::Held ToneHold::release() {
    // Copied first, because drop sets the count to 0.
    const Held held = held_;
    drop();
    return held;
}

void ToneHold::drop() {
    holding_ = false;
    held_.count = 0;
}

} // namespace ttt3d::frontend
