// The headless front end: no window, no sound device, virtual time.
#pragma once

#include "frontend/FrontEnd.h"

namespace ttt3d::headless {

// Status with which the program ended because the keys ran out.
inline constexpr int keysRanOutStatus = 3;

// Runs the program headless; returns the exit status (2 when two options name one file or a
// file cannot be opened, before anything is written).
int runHeadless(const frontend::RunOptions& options, frontend::Program program);

} // namespace ttt3d::headless
