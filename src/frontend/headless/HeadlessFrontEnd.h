// The headless front end: no window, no sound device, virtual time.
#pragma once

#include "frontend/Run.h"

namespace ttt3d::headless {

// Runs the program headless; returns the exit status (2 when two options name one file or a
// file cannot be opened, before anything is written).
int runHeadless(const frontend::RunOptions& options, frontend::Program program);

} // namespace ttt3d::headless
