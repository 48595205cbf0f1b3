// The window front end: the machine shown in a real window, real keyboard, real sound, real
// time. Nothing of the window library shows through this header.
#pragma once

#include "platform/FrontEnd.h"

#include <string>

namespace ttt3d {

struct WindowOptions {
    RunOptions run; // keysFile: keys fed to each input as if typed, then the keyboard
    int scale = 3;  // first size: scale x 320 by scale x 240
    bool fullscreen = false;
    bool mute = false;
};

// Runs the program in a window; returns the exit status. When no window can be opened it
// says so in one line on standard error, suggests --headless, and returns 1.
int runWindow(const WindowOptions& options, Program program);

} // namespace ttt3d
