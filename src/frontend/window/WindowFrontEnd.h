// The window front end: the machine shown in a real window, real keyboard, real sound, real
// time. Nothing of the window library shows through this header. The program opens the front
// end as a module only when a window is wanted, so a headless run loads none of the window's
// libraries; windowEntryName and speakerEntryName are the symbols it looks up there.
#pragma once

#include "frontend/FrontEnd.h"
#include "frontend/HostClock.h"
#include "frontend/SoundDevice.h"
#include "frontend/window/Monitor.h"

#include <string>

namespace ttt3d::window {

struct WindowOptions {
    frontend::RunOptions run; // keysFile: keys fed to each input as if typed, then the keyboard
    int scale = 3;            // first size: scale x 320 by scale x 240
    bool fullscreen = false;
    bool mute = false;
    // What the window shows the screen on; dumps stay in colour.
    Monitor monitor = Monitor::colour;
};

// Runs the program in a window; returns the exit status. When no window can be opened it
// says so in one line on standard error, suggests --headless, and returns 1.
int runWindow(const WindowOptions& options, frontend::Program program);

// runWindow under a name the module exports unmangled. The module calls back into the
// program that opened it for the machine, so the two are built from the same sources.
extern "C" int ttt3dRunWindow(const WindowOptions* options, frontend::Program program);
using WindowEntry = decltype(&ttt3dRunWindow);
inline constexpr const char* windowEntryName = "ttt3dRunWindow";

// The window's speaker alone, on `clock`, for a front end that plays without a window; the
// caller owns it. Null, with `error` saying why, when no sound device opens.
extern "C" frontend::SoundDevice* ttt3dOpenSpeaker(const frontend::HostClock* clock,
                                                   std::string* error);
using SpeakerEntry = decltype(&ttt3dOpenSpeaker);
inline constexpr const char* speakerEntryName = "ttt3dOpenSpeaker";

} // namespace ttt3d::window
