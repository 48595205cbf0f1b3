#include "frontend/window/private/WindowHost.h"

#include "frontend/picture/CursorShape.h"
#include "frontend/system/ErrorLine.h"
#include "frontend/window/private/ScreenshotFile.h"
#include "machine/ExitStatus.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace ttt3d::window {

namespace {

using frontend::forever;

// The window library finishes some of its work only on a later look at its events (a change
// of the keyboard focus, for one, comes into effect 200 ms after the server told it): after
// events it gets one more look this much later, though nothing else has come.
constexpr machine::Micros followUpLook = 250'000;
// How long the window's title shows the latest readout: long enough to read its two lines.
constexpr machine::Micros readoutTitleTime = 8'000'000;
// Between the readout's lines in the title, which has one line.
constexpr const char* titleLineBreak = " - ";

} // namespace

WindowHost::WindowHost(const WindowOptions& options, const frontend::HostClock& clock,
                       Display& display, speaker::Speaker& speaker, frontend::StopSignals& signals,
                       frontend::OutputFiles& outputs, frontend::KeyBytes* keys)
    : frontend::RealTimeHost(clock, signals, outputs, keys), options_(options), display_(display),
      speaker_(speaker), speakerWaits_(!options.mute) {
    if (speakerWaits_) {
        speaker_.holdUntilOpen();
    }
}

void WindowHost::openSpeaker() {
    // Without a sound device the game plays on, silent, after one line that says so.
    std::string error;
    if (!speaker_.open(error)) {
        frontend::sayError("no sound device (" + error + "); playing without sound");
    }
}

void WindowHost::attach(const machine::ScreenState& screen) {
    screen_ = &screen;
    frontend::OutputHost::attach(screen);
}

void WindowHost::waitUntil(machine::Micros deadline) {
    dirty_ = true;
    waitForShownDeadline(deadline);
}

void WindowHost::serveBeforeKey() {
    dirty_ = true;
    waitForDeadline(0);
}

void WindowHost::serveUntilTyped() {
    serveUntil(forever, [this](machine::Micros) { return !input_.keys().empty(); });
}

void WindowHost::keyGiven() {
    blink_.restart(now());
}

void WindowHost::sound(machine::Micros start, machine::Micros length, int hertz) {
    frontend::OutputHost::sound(start, length, hertz);
    speaker_.sound(start, length, hertz);
}

void WindowHost::silence(machine::Micros from) {
    frontend::OutputHost::silence(from);
    speaker_.silence(from);
}

void WindowHost::readoutWritten(std::string_view lines) {
    frontend::OutputHost::readoutWritten(lines);
    std::string title;
    while (!lines.empty()) {
        const std::size_t end = std::min(lines.find('\n'), lines.size());
        if (!title.empty()) {
            title += titleLineBreak;
        }
        title.append(lines.substr(0, end));
        lines.remove_prefix(std::min(end + 1, lines.size()));
    }
    display_.setTitle(title.c_str());
    readoutTitleEnds_ = now() + readoutTitleTime;
}

void WindowHost::inputBegins(machine::InputKind kind) {
    frontend::OutputHost::inputBegins(kind);
    blink_.restart(now());
}

void WindowHost::programEnding(int status) {
    frontend::OutputHost::programEnding(status);
    // The last words stay on the screen until the player has read them, and the title says
    // how the window closes.
    dirty_ = true;
    input_.forgetKeys();
    readoutTitleEnds_ = forever;
    display_.setTitle((options_.title + closingTitleEnd).c_str());
    waitForAnyKey();
}

void WindowHost::releaseForProgram() {
    speaker_.close();
    signals().setWakeable(false);
    display_.close();
}

void WindowHost::takeBackAfterFailedStart() {
    // The error trap will explain the failure: it needs the window back.
    std::string error;
    if (!display_.open(options_.title, options_.scale, options_.fullscreen, error)) {
        frontend::sayError("cannot open the window again: " + error);
        throw machine::ProgramEnd{machine::noScreenStatus};
    }
    signals().setWakeable(true);
    SDL_StartTextInput();
    if (!options_.mute) {
        speaker_.open(error);
    }
    input_.keys().clear();
    dirty_ = true;
    pacing_.allowAtOnce();
}

// ---- Waits -------------------------------------------------------------------------------

void WindowHost::waitForDeadline(machine::Micros deadline) {
    serveUntil(deadline, [deadline](machine::Micros t) { return t >= deadline; });
}

void WindowHost::waitForShownDeadline(machine::Micros deadline) {
    serveUntil(deadline, [this, deadline](machine::Micros t) {
        return t >= deadline && (!dirty_ || screen_ == nullptr);
    });
}

void WindowHost::waitForAnyKey() {
    serveUntil(forever, [this](machine::Micros) { return input_.anyKeyPressed(); });
}

template <class Done>
void WindowHost::serveUntil(machine::Micros deadline, Done done) {
    // The window library's events are taken when something may have come: on entry (the
    // machine ran), after a wait that the server or a signal ended, and once more a little
    // after that. A wait that simply ran out is followed by no look: each costs the library's
    // round through its event sources, and a blinking cursor would pay it on every blink.
    // What is due is drawn before the look, which waits on the server for several round
    // trips, and once more after it for what its events changed.
    Look look = Look::afterActivity;
    for (;;) {
        drawIfDue(now());
        takeEvents(look);
        endIfClosedOrStopped();
        drawIfDue(now());
        const machine::Micros t = now();
        if (t >= speaker_.idleStopAt()) {
            speaker_.stopIfIdle(t);
        }
        if (t >= readoutTitleEnds_) {
            readoutTitleEnds_ = forever;
            display_.setTitle(options_.title.c_str());
        }
        if (!input_.requests().empty() || done(t)) {
            return;
        }
        look = sleepUntil(wakeTime(t, deadline), t);
    }
}

void WindowHost::takeEvents(Look look) {
    if (look == Look::none) {
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        act(input_.take(event));
        if (input_.takeKeyWentDown()) {
            // Any key sets the resting cursor blinking again.
            blink_.restart(now());
        }
    }
    followUpAt_ = look == Look::afterActivity ? now() + followUpLook : forever;
}

void WindowHost::act(WindowAction action) {
    switch (action) {
    case WindowAction::none:
        return;
    case WindowAction::redraw:
        display_.invalidate();
        break;
    case WindowAction::toggleFullscreen:
        display_.toggleFullscreen();
        break;
    case WindowAction::saveScreen:
        saveScreen();
        return;
    case WindowAction::nextMonitor:
        display_.setMonitor(nextMonitor(display_.monitor()));
        break;
    }
    dirty_ = true;
}

void WindowHost::endIfClosedOrStopped() const {
    frontend::StopSignals::throwIfStopped();
    if (input_.closed()) {
        throw machine::ProgramEnd{machine::endedStatus};
    }
}

bool WindowHost::frameOwed(machine::Micros now) const {
    return dirty_ || cursorLit(now) != cursorShown_;
}

void WindowHost::drawIfDue(machine::Micros now) {
    if (frameOwed(now) && pacing_.allows(now) && screen_ != nullptr) {
        draw(now);
    }
}

machine::Micros WindowHost::wakeTime(machine::Micros now, machine::Micros deadline) const {
    machine::Micros wake = std::min(deadline, now + longestWait);
    if (frameOwed(now)) {
        wake = std::min(wake, std::max(now, pacing_.nextAllowed()));
    }
    wake = std::min(wake, nextBlink(now));
    wake = std::min(wake, speaker_.idleStopAt());
    wake = std::min(wake, readoutTitleEnds_);
    return std::min(wake, followUpAt_);
}

WindowHost::Look WindowHost::sleepUntil(machine::Micros wake, machine::Micros now) {
    const machine::Micros wait = wake - now;
    if (wait > 0 && display_.waitForEvents(wait, signals().wakeFd()) == Waited::timedOut) {
        return this->now() >= followUpAt_ ? Look::followUp : Look::none;
    }
    return Look::afterActivity;
}

// ---- The picture -------------------------------------------------------------------------

bool WindowHost::cursorLit(machine::Micros now) const {
    return screen_ != nullptr && frontend::cursorWanted(*screen_) && blink_.lit(now);
}

machine::Micros WindowHost::nextBlink(machine::Micros now) const {
    if (screen_ == nullptr || !frontend::cursorWanted(*screen_)) {
        return forever;
    }
    return blink_.nextChange(now);
}

void WindowHost::draw(machine::Micros now) {
    const bool cursor = cursorLit(now);
    const bool presented =
        dirty_ ? display_.show(*screen_, cursor) : display_.showCursor(*screen_, cursor);
    if (presented) {
        pacing_.presented(now);
        if (speakerWaits_) {
            speakerWaits_ = false;
            openSpeaker();
        }
    }
    cursorShown_ = cursor;
    dirty_ = false;
}

void WindowHost::saveScreen() {
    if (screen_ == nullptr) {
        return;
    }
    std::string path;
    if (saveScreenshot(*screen_, "", path)) {
        frontend::sayError("screen saved as " + path);
    } else {
        outputFailed(path);
    }
}

} // namespace ttt3d::window
