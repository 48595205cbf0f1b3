// Opening the window front end, a module kept beside the program or where it is installed,
// only when a window is wanted or the terminal plays on the local speaker: any other run maps
// none of the window's libraries.
#pragma once

#include "frontend/HostClock.h"
#include "frontend/SoundDevice.h"
#include "frontend/window/WindowFrontEnd.h"

#include <memory>
#include <string>

namespace ttt3d {

// Loads the window front end and runs the program in it; returns the exit status. When the
// module is missing or cannot be loaded it says so in one line on standard error, as when no
// window can be opened, and returns 1.
int runWindowModule(const window::WindowOptions& options, frontend::Program program);

// The window module's speaker on `clock`, for the terminal front end (a frontend::
// SoundDeviceOpener). Null when the module or the device cannot be had; `error` then says why
// the device did not open, and stays empty when the module is missing or does not load.
std::unique_ptr<frontend::SoundDevice> openModuleSpeaker(const frontend::HostClock& clock,
                                                         std::string& error);

} // namespace ttt3d
