// The screen shown in the window: a whole frame when the screen changed, the cursor's cell
// alone when only the blink did, and the window made whole again when it was uncovered.
#pragma once

#include "frontend/window/Monitor.h"
#include "frontend/window/private/CursorCache.h"
#include "frontend/window/private/PictureComposer.h"
#include "frontend/window/private/SdlWindow.h"
#include "machine/ScreenState.h"

#include <string>

namespace ttt3d::window {

class Display {
public:
    Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
    ~Display() { close(); }

    // Opens the window (SdlWindow::open); it shows nothing until the first show. On failure
    // `error` says why.
    bool open(const std::string& title, int scale, bool fullscreen, std::string& error);
    void close();
    bool isOpen() const { return window_.isOpen(); }

    // Shows the screen, with the cursor when `cursorLit`, if that differs from what is shown
    // or the window needs its picture again; true when a frame was presented.
    bool show(const machine::ScreenState& screen, bool cursorLit);
    // The same, when nothing but the cursor can have changed since the last show (the machine
    // has not run): then no more than the cursor's cell is drawn again where it can be, so a
    // blinking cursor costs next to nothing.
    bool showCursor(const machine::ScreenState& screen, bool cursorLit);
    // The window was uncovered or resized: the next show presents in any case.
    void invalidate() { stale_ = true; }
    void toggleFullscreen();
    // SdlWindow::setTitle; the window opens with the title open() gives.
    void setTitle(const char* title) { window_.setTitle(title); }
    // The monitor the screen is shown on, kept while the window is closed and opened again.
    void setMonitor(Monitor monitor);
    Monitor monitor() const { return monitor_; }
    // SdlWindow::waitForEvents.
    Waited waitForEvents(machine::Micros timeout, int wakeFd) {
        return window_.waitForEvents(timeout, wakeFd);
    }

private:
    void present(std::uint32_t letterbox);
    // shown_ into the renderer; a picture that cannot be drawn is told once, until one is.
    void compose(std::uint32_t letterbox);
    // The picture with the cursor turned the other way, drawn into the window's surface but
    // shown only around the cursor: a whole picture once, then the kept looks alone.
    bool showOtherCursor(const machine::ScreenState& screen);

    SdlWindow window_;
    PictureComposer composer_;
    CursorCache cursorCache_;
    machine::RgbImage image_;
    machine::RgbImage shown_;
    machine::RgbImage other_; // shown_ with the cursor turned the other way
    std::uint32_t shownLetterbox_ = 0;
    bool stale_ = true;
    bool shownCursor_ = false;
    bool failureTold_ = false;
    Monitor monitor_ = Monitor::colour;
};

} // namespace ttt3d::window
