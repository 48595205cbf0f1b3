// The input cursor's blink, one rule for the window and the page: lit and dark a phase each
// from the last key, then lit for good. Plain computation over the times it is given.
#pragma once

#include "machine/Host.h"

#include <cstdint>

namespace ttt3d::frontend {

// The cursor is lit and dark this long each: eight frames of the adapter's 60 Hz, 7.5 changes
// a second.
inline constexpr machine::Micros blinkPhase = 133'333;
// After this many phases without a key, about 10 s as desktop toolkits wait, the cursor stays
// lit: a prompt left alone draws nothing and sleeps. Even, so the last phase is a lit one.
inline constexpr std::int64_t blinkPhasesBeforeRest = 76;

class CursorBlink {
public:
    // The blink starts anew at `now`, lit: a key was pressed or read, or an input begins.
    void restart(machine::Micros now) { from_ = now; }
    bool lit(machine::Micros now) const;
    // When lit() next changes after `now`; `forever` once the cursor rests.
    machine::Micros nextChange(machine::Micros now) const;

private:
    machine::Micros from_ = 0;
};

} // namespace ttt3d::frontend
