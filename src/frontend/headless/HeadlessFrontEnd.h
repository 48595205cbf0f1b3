// The headless front end: no window, no sound device, virtual time.
#pragma once

#include "frontend/FrontEnd.h"

namespace ttt3d {

// Runs the program headless; returns the exit status (2 when a file cannot be opened).
int runHeadless(const RunOptions& options, Program program);

} // namespace ttt3d
