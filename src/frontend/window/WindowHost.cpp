#include "frontend/window/private/WindowHost.h"

#include "frontend/ProgramStart.h"
#include "frontend/window/private/ScreenshotFile.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace ttt3d::window {

namespace {

constexpr machine::Micros forever = INT64_MAX / 2;
// At most 60 frames a second.
constexpr machine::Micros frameInterval = 16'667;
// The cursor is on and off for this long each: eight frames of the adapter's 60 Hz, which
// makes it blink about four times a second.
constexpr machine::Micros blinkPhase = 133'333;
// After this many phases without a key, about 10 s as desktop toolkits wait, the cursor stays
// lit: a prompt left alone draws nothing and sleeps. Even, so the last phase is a lit one.
constexpr std::int64_t blinkPhasesBeforeRest = 76;
// Waits are cut into pieces of at most this much (the window library's wait counts in int
// milliseconds).
constexpr machine::Micros longestWait = 10'000'000;
// The window library finishes some of its work only on a later look at its events (a change
// of the keyboard focus, for one, comes into effect 200 ms after the server told it): after
// events it gets one more look this much later, though nothing else has come.
constexpr machine::Micros followUpLook = 250'000;

bool isModifier(SDL_Keycode key) {
    switch (key) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_MODE:
    case SDLK_CAPSLOCK:
    case SDLK_NUMLOCKCLEAR:
    case SDLK_SCROLLLOCK:
        return true;
    default:
        return false;
    }
}

} // namespace

WindowHost::WindowHost(const WindowSettings& settings, const HostClock& clock, Display& display,
                       Speaker& speaker, frontend::StopSignals& signals,
                       frontend::OutputFiles& outputs, frontend::KeyBytes* keys)
    : frontend::OutputHost(outputs), settings_(settings), clock_(clock), display_(display),
      speaker_(speaker), signals_(signals), keys_(keys) {}

void WindowHost::attach(const machine::ScreenState& screen) {
    screen_ = &screen;
    frontend::OutputHost::attach(screen);
}

void WindowHost::waitUntil(machine::Micros deadline) {
    dirty_ = true;
    serve(deadline, Until::deadlineShown);
}

bool WindowHost::fileKey(machine::Key& key) {
    if (keys_ != nullptr && !frontend::nextKey(*keys_, key)) {
        // The keyboard takes over for good.
        keys_ = nullptr;
    }
    return keys_ != nullptr;
}

machine::Key WindowHost::readKey() {
    dirty_ = true;
    // The window is kept alive and drawn before a key from the file is fed, as if typed just
    // now; a request made meanwhile comes first and leaves the key where it is.
    serve(0, Until::deadline);
    machine::Key key;
    if (requestCount_ == 0 && !fileKey(key)) {
        serve(forever, Until::key);
        if (requestCount_ == 0) {
            key = pending_.pop();
        }
    }
    if (requestCount_ > 0) {
        return {machine::KeyKind::request, 0};
    }
    blinkFrom_ = now();
    keyRead(key);
    return key;
}

machine::Request WindowHost::takeRequest() {
    if (requestCount_ == 0) {
        return machine::Request::none;
    }
    const machine::Request oldest = requests_[0];
    std::copy(requests_.begin() + 1, requests_.end(), requests_.begin());
    --requestCount_;
    return oldest;
}

void WindowHost::request(machine::Request wanted) {
    if (requestCount_ < requestRoom) {
        requests_[static_cast<std::size_t>(requestCount_++)] = wanted;
    }
}

void WindowHost::sound(machine::Micros start, machine::Micros length, int hertz) {
    frontend::OutputHost::sound(start, length, hertz);
    speaker_.sound(start, length, hertz);
}

void WindowHost::silence(machine::Micros from) {
    frontend::OutputHost::silence(from);
    speaker_.silence(from);
}

void WindowHost::inputBegins() {
    frontend::OutputHost::inputBegins();
    blinkFrom_ = now();
}

void WindowHost::programEnding(int status) {
    frontend::OutputHost::programEnding(status);
    // The last words stay on the screen until the player has read them.
    dirty_ = true;
    pending_.clear();
    anyKeyPressed_ = false;
    serve(forever, Until::anyKey);
}

int WindowHost::startProgram(std::string_view fileName) {
    const int found = frontend::checkProgram(fileName);
    if (found != 0) {
        return found;
    }
    releaseForProgram();
    const int failure = frontend::replaceProcess(fileName);
    takeBackAfterFailedStart();
    return failure;
}

void WindowHost::releaseForProgram() {
    completeOutputs();
    speaker_.close();
    signals_.setWakeable(false);
    display_.close();
    signals_.beforeExec();
}

void WindowHost::takeBackAfterFailedStart() {
    // The error trap will explain the failure: it needs the window back.
    signals_.afterFailedExec();
    std::string error;
    if (!display_.open(settings_.scale, settings_.fullscreen, error)) {
        std::fprintf(stderr, "ttt3d: cannot open the window again: %s\n", error.c_str());
        throw machine::ProgramEnd{1};
    }
    signals_.setWakeable(true);
    SDL_StartTextInput();
    if (!settings_.mute) {
        speaker_.open(error);
    }
    pending_.clear();
    dirty_ = true;
    lastFrame_ = -frameInterval;
}

bool WindowHost::cursorOn(machine::Micros now) const {
    if (screen_ == nullptr || !screen_->readingInput || !screen_->cursorVisible) {
        return false;
    }
    const machine::Micros phase = (now - blinkFrom_) / blinkPhase;
    return phase >= blinkPhasesBeforeRest || phase % 2 == 0;
}

machine::Micros WindowHost::nextBlink(machine::Micros now) const {
    if (screen_ == nullptr || !screen_->readingInput || !screen_->cursorVisible) {
        return forever;
    }
    const machine::Micros phase = (now - blinkFrom_) / blinkPhase;
    return phase >= blinkPhasesBeforeRest ? forever : blinkFrom_ + (phase + 1) * blinkPhase;
}

void WindowHost::draw(machine::Micros now) {
    const bool cursor = cursorOn(now);
    const bool presented =
        dirty_ ? display_.show(*screen_, cursor) : display_.showCursor(*screen_, cursor);
    if (presented) {
        lastFrame_ = now;
    }
    cursorShown_ = cursor;
    dirty_ = false;
}

void WindowHost::serve(machine::Micros deadline, Until until) {
    SDL_Event event;
    // The window library's events are taken when something may have come: on entry (the
    // machine ran), after a wait that the server or a signal ended, and once more a little
    // after that. A wait that simply ran out is followed by no look: each costs the library's
    // round through its event sources, and a blinking cursor would pay it on every blink.
    enum class Look { none, afterActivity, followUp };
    Look look = Look::afterActivity;
    for (;;) {
        if (look != Look::none) {
            while (SDL_PollEvent(&event) != 0) {
                handle(event);
            }
            followUpAt_ = look == Look::afterActivity ? now() + followUpLook : forever;
        }
        if (const int signal = frontend::StopSignals::received(); signal != 0) {
            throw machine::ProgramEnd{machine::signalEndBase + signal};
        }
        if (closed_) {
            throw machine::ProgramEnd{0};
        }
        machine::Micros t = now();
        const bool frameDue = dirty_ || cursorOn(t) != cursorShown_;
        if (frameDue && t >= lastFrame_ + frameInterval && screen_ != nullptr) {
            draw(t);
            t = now();
        }
        if (t >= speaker_.idleStopAt()) {
            speaker_.stopIfIdle(t);
        }
        // What the machine drew before a wait is shown in a frame before the wait ends, however
        // short the wait: the steps of an animation are each seen.
        if (requestCount_ > 0 || (until == Until::deadline && t >= deadline) ||
            (until == Until::deadlineShown && t >= deadline && (!dirty_ || screen_ == nullptr)) ||
            (until == Until::key && !pending_.empty()) ||
            (until == Until::anyKey && anyKeyPressed_)) {
            return;
        }
        machine::Micros wake = std::min(deadline, t + longestWait);
        if (dirty_ || cursorOn(t) != cursorShown_) {
            wake = std::min(wake, std::max(t, lastFrame_ + frameInterval));
        }
        wake = std::min(wake, nextBlink(t));
        wake = std::min(wake, speaker_.idleStopAt());
        wake = std::min(wake, followUpAt_);
        const machine::Micros wait = wake - t;
        look = Look::afterActivity;
        if (wait > 0 && display_.waitForEvents(wait, signals_.wakeFd()) == Waited::timedOut) {
            look = now() >= followUpAt_ ? Look::followUp : Look::none;
        }
    }
}

void WindowHost::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        closed_ = true;
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(event.window.event);
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        display_.invalidate();
        dirty_ = true;
        break;
    case SDL_TEXTINPUT:
        typeText(event.text.text);
        break;
    case SDL_KEYDOWN:
        // Any key sets the resting cursor blinking again.
        blinkFrom_ = now();
        if (!frontEndKey(event.key.keysym.sym, event.key.keysym.mod, event.key.repeat != 0)) {
            gameKey(event.key.keysym.sym, event.key.keysym.mod);
        }
        break;
    default:
        break;
    }
}

void WindowHost::handleWindowEvent(std::uint8_t windowEvent) {
    switch (windowEvent) {
    case SDL_WINDOWEVENT_CLOSE:
        closed_ = true;
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
        display_.invalidate();
        dirty_ = true;
        break;
    default:
        break;
    }
}

void WindowHost::typeText(const char* text) {
    // Characters arrive here as the keyboard layout makes them; keys that make none (Enter,
    // Backspace) come as key presses.
    for (const char* c = text; *c != '\0'; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        if (byte >= 32 && byte <= 126) {
            pending_.typed({machine::KeyKind::character, static_cast<char>(byte)});
        }
    }
    anyKeyPressed_ = true;
}

bool WindowHost::frontEndKey(SDL_Keycode key, std::uint16_t modifiers, bool repeat) {
    const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
    if ((enter && (modifiers & KMOD_ALT) != 0) || key == SDLK_F11) {
        if (!repeat) {
            display_.toggleFullscreen();
            dirty_ = true;
        }
        return true;
    }
    if (key == SDLK_F12) {
        if (!repeat) {
            saveScreen();
        }
        return true;
    }
    if (key == SDLK_F9) {
        if (!repeat) {
            display_.setMonitor(nextMonitor(display_.monitor()));
            dirty_ = true;
        }
        return true;
    }
    if (key == SDLK_ESCAPE) {
        if (!repeat) {
            request(machine::Request::skipAhead);
        }
        return true;
    }
    if (key == SDLK_q && (modifiers & KMOD_CTRL) != 0) {
        request(machine::Request::quit);
        return true;
    }
    return false;
}

void WindowHost::saveScreen() {
    if (screen_ == nullptr) {
        return;
    }
    std::string path;
    if (saveScreenshot(*screen_, "", path)) {
        std::fprintf(stderr, "ttt3d: screen saved as %s\n", path.c_str());
    } else {
        outputFailed(path);
    }
}

void WindowHost::gameKey(SDL_Keycode key, std::uint16_t modifiers) {
    if (!isModifier(key)) {
        anyKeyPressed_ = true;
    }
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
        pending_.typed({machine::KeyKind::enter, 0});
    } else if (key == SDLK_BACKSPACE) {
        pending_.typed({machine::KeyKind::backspace, 0});
    } else if (key == SDLK_v && (modifiers & KMOD_CTRL) != 0) {
        pasteClipboard();
    }
}

void WindowHost::pasteClipboard() {
    if (!SDL_HasClipboardText()) {
        return;
    }
    char* text = SDL_GetClipboardText();
    if (text != nullptr) {
        pasteText(text, pending_);
        SDL_free(text);
    }
}

} // namespace ttt3d::window
