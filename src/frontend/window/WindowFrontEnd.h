// The window front end: the machine shown in a real window, real keyboard, real sound, real
// time. Nothing of the window library shows through this header. The program opens the front
// end as a module only when a window is wanted, so any other run loads none of the window's
// libraries; windowEntryName is the symbol it looks up there.
#pragma once

#include "frontend/HostClock.h"
#include "frontend/Run.h"
#include "frontend/SoundDevice.h"
#include "frontend/window/Monitor.h"
#include "machine/ScreenImage.h"

#include <string>

namespace ttt3d::window {

// The window at scale 1, also its smallest: the lines of the screen at the 4:3 shape of the
// monitor they were made for.
inline constexpr int unitWindowWidth = machine::graphicsImageWidth;
inline constexpr int unitWindowHeight = unitWindowWidth * 3 / 4;
inline constexpr int largestScale = 16;

struct WindowOptions {
    frontend::RunOptions run; // keysFile: keys fed to each input as if typed, then the keyboard
    // The window's title, and the program's name to the desktop and the sound server.
    std::string title;
    int scale =
        3; // first size: scale x unitWindowWidth by scale x unitWindowHeight, 1 to largestScale
    bool fullscreen = false;
    bool mute = false;
    // What the window shows the screen on; dumps stay in colour.
    Monitor monitor = Monitor::colour;
};

// Runs the program in a window; returns the exit status. When no window can be opened it
// says so in one line on standard error, suggests --headless, and returns
// machine::noScreenStatus.
int runWindow(const WindowOptions& options, frontend::Program program);

// runWindow under a name the module exports unmangled. The module calls back into the
// program that opened it for the machine, so the two are built from the same sources.
extern "C" int ttt3dRunWindow(const WindowOptions* options, frontend::Program program);
using WindowEntry = decltype(&ttt3dRunWindow);
inline constexpr const char* windowEntryName = "ttt3dRunWindow";

} // namespace ttt3d::window
