/*
 * Derives the blink from the whole phases elapsed since the last restart, so no lit or dark state
 * is stored.
 */
#include "frontend/picture/CursorBlink.h"

#include "frontend/picture/FramePacing.h"

namespace ttt3d::frontend {

bool CursorBlink::lit(machine::Micros now) const {
    const machine::Micros phase = (now - from_) / blinkPhase;
    return phase >= blinkPhasesBeforeRest || phase % 2 == 0;
}

machine::Micros CursorBlink::nextChange(machine::Micros now) const {
    const machine::Micros phase = (now - from_) / blinkPhase;
    // 300'000 microseconds after a restart the phase is 2, so the next change comes at 399'999.
    return phase >= blinkPhasesBeforeRest ? forever : from_ + (phase + 1) * blinkPhase;
}

} // namespace ttt3d::frontend
