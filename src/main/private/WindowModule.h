// Opening the window front end, a module kept beside the program or where it is installed,
// only when a window is wanted: any other run maps none of the window's libraries.
#pragma once

#include "frontend/window/WindowFrontEnd.h"

namespace ttt3d {

// Loads the window front end and runs the program in it; returns the exit status. When the
// module is missing or cannot be loaded it says so in one line on standard error, as when no
// window can be opened, and returns machine::noScreenStatus.
int runWindowModule(const window::WindowOptions& options, frontend::Program program);

} // namespace ttt3d
