// Starting another program in place of this one, for the front ends that run on the
// operating system; the machine asks for it only through Host::startProgram.
#pragma once

#include "frontend/system/ProcessReplace.h"
#include "frontend/system/StopSignals.h"

#include <functional>
#include <string_view>

namespace ttt3d::frontend {

// What a front end gives back to the program that takes its place, and takes again for the
// error trap when the start fails.
struct HandOver {
    // Makes the front end's files complete and gives back its devices.
    std::function<void()> release;
    std::function<void()> takeBack;
    // Says a failure (OutputHost::startFailed) and gives the machine error for the error trap.
    std::function<int(const StartFailure&)> say;
    // Whether a failure that has a line is said on what was given back (a terminal as the
    // player had it, not over the game's screen), also one found before the start.
    bool sayReleased = false;
};

// Host::startProgram for a front end on the operating system, in its one order: the file
// checked (a failure is said before anything is given up, unless sayReleased), then the
// release, the stop signals given back (`signals` may be null: none are caught), the process
// replaced. Should that fail, the signals are caught again, the failure is said, and what the
// error trap needs to show its advice is taken back. Returns the machine error.
int startInPlace(std::string_view fileName, StopSignals* signals, const HandOver& handOver);

} // namespace ttt3d::frontend
