// Starting another program in place of this one, for the front ends that run on the
// operating system; the machine asks for it only through Host::startProgram.
#pragma once

#include "frontend/system/StopSignals.h"

#include <functional>
#include <string_view>

namespace ttt3d::frontend {

// Host::startProgram for a front end on the operating system, in its one order: the file
// checked (checkProgram's error returned before anything is given up), then `release` (the
// front end makes its files complete and gives back its devices), the stop signals given back
// (`signals` may be null: none are caught), the process replaced. Should that fail, the
// signals are caught again and `takeBack` takes again what the error trap needs to show its
// advice; the machine error is returned.
int startInPlace(std::string_view fileName, StopSignals* signals,
                 const std::function<void()>& release, const std::function<void()>& takeBack);

} // namespace ttt3d::frontend
