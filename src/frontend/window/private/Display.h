// The window that shows the screen. The window library stays inside Display.cpp.
#pragma once

#include "frontend/window/Monitor.h"
#include "frontend/window/private/EventWait.h"
#include "machine/ScreenState.h"

#include <memory>
#include <string>

namespace ttt3d::window {

inline constexpr const char* windowTitle = "3-D Tic-Tac-Toe";

// The window at scale 1, also its smallest: the 200 lines of the screen at the 4:3 shape of
// the monitor they were made for.
inline constexpr int unitWindowWidth = 320;
inline constexpr int unitWindowHeight = 240;

class Display {
public:
    Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
    ~Display();

    // Opens the window, scale times the unit window (smaller if the desktop is smaller), and
    // shows a first, black frame. On failure `error` says why.
    bool open(int scale, bool fullscreen, std::string& error);
    void close();
    bool isOpen() const;

    // Shows the screen, with the cursor when `cursorOn`, if that differs from what is shown
    // or the window needs its picture again; true when a frame was presented.
    bool show(const machine::ScreenState& screen, bool cursorOn);
    // The same, when nothing but the cursor can have changed since the last show (the machine
    // has not run): then no more than the cursor's cell is drawn again where it can be, so a
    // blinking cursor costs next to nothing.
    bool showCursor(const machine::ScreenState& screen, bool cursorOn);
    // The window was uncovered or resized: the next show presents in any case.
    void invalidate();
    void toggleFullscreen();
    // The monitor the screen is shown on, kept while the window is closed and opened again.
    void setMonitor(Monitor monitor);
    Monitor monitor() const;
    // Waits up to `timeout` (> 0) for the window's events or for `wakeFd` (-1 for none) to be
    // readable; `eventsReady` when the window library's events are to be taken now.
    Waited waitForEvents(machine::Micros timeout, int wakeFd);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace ttt3d::window
