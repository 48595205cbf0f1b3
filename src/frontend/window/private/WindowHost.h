// The Host of the window front end: real time, the window's events and keys, the speaker.
#pragma once

#include "frontend/KeyBytes.h"
#include "frontend/OutputHost.h"
#include "frontend/StopSignals.h"
#include "frontend/window/private/Display.h"
#include "frontend/window/private/HostClock.h"
#include "frontend/window/private/KeyQueue.h"
#include "frontend/window/private/Speaker.h"
#include "machine/Host.h"

#include <array>
#include <cstdint>
#include <cstdio>

union SDL_Event; // the event type of the window library, known only in WindowHost.cpp

namespace ttt3d::window {

struct WindowSettings {
    int scale = 3;
    bool fullscreen = false;
    bool mute = false;
};

class WindowHost final : public frontend::OutputHost {
public:
    // `keys` (may be null): keys fed to the inputs first. The display and speaker are open
    // (or the speaker could not be).
    WindowHost(const WindowSettings& settings, const HostClock& clock, Display& display,
               Speaker& speaker, frontend::StopSignals& signals, frontend::OutputFiles& outputs,
               frontend::KeyBytes* keys);

    void attach(const machine::ScreenState& screen) override;
    machine::Micros now() const override { return clock_.now(); }
    void waitUntil(machine::Micros deadline) override;
    machine::Key readKey() override;
    machine::Request takeRequest() override;
    void sound(machine::Micros start, machine::Micros length, int hertz) override;
    void silence(machine::Micros from) override;

    void inputBegins() override;
    void programEnding(int status) override;
    // Closes window and sound before the program file takes over, and opens them again for
    // the error trap when it could not.
    int startProgram(std::string_view fileName) override;

private:
    enum class Until { deadline, deadlineShown, key, anyKey };

    // Handles events and draws until the deadline has come (and, for `deadlineShown`, the
    // screen as the machine left it has been drawn) or, for `key` and `anyKey`, a key is
    // there; ends the program when the window is closed or a stop signal arrived.
    void serve(machine::Micros deadline, Until until);
    void handle(const SDL_Event& event);
    void handleWindowEvent(std::uint8_t windowEvent);
    void typeText(const char* text);
    // Fullscreen, the screenshot, the monitor, skipping ahead and quitting: keys the front end
    // keeps for itself (true), never typed.
    bool frontEndKey(std::int32_t key, std::uint16_t modifiers, bool repeat);
    void saveScreen();
    void request(machine::Request wanted);
    // Keys that reach the game: Enter, Backspace, and Ctrl+V's paste.
    void gameKey(std::int32_t key, std::uint16_t modifiers);
    void pasteClipboard();
    void draw(machine::Micros now);
    bool cursorOn(machine::Micros now) const;
    machine::Micros nextBlink(machine::Micros now) const;
    void releaseForProgram();
    void takeBackAfterFailedStart();
    bool fileKey(machine::Key& key);

    WindowSettings settings_;
    const HostClock& clock_;
    Display& display_;
    Speaker& speaker_;
    frontend::StopSignals& signals_;
    frontend::KeyBytes* keys_;
    const machine::ScreenState* screen_ = nullptr;

    KeyQueue pending_;
    // Requests not yet taken, oldest first; more than this many at once are dropped.
    static constexpr int requestRoom = 4;
    std::array<machine::Request, requestRoom> requests_{};
    int requestCount_ = 0;
    bool closed_ = false;
    bool anyKeyPressed_ = false;
    bool dirty_ = true; // the machine ran since the last frame: the screen may differ
    bool cursorShown_ = false;
    machine::Micros lastFrame_ = -1'000'000;
    machine::Micros blinkFrom_ = 0; // the cursor shows from here, then blinks, then rests lit
    machine::Micros followUpAt_ =
        0; // the next look at the events though none came; set by each look
};

} // namespace ttt3d::window
