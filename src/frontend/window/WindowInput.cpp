/*
 * Sorts each SDL event into what the host must do now and what waits for the machine. Work on the
 * window goes back to the caller as a WindowAction, while keys, requests and the closed flag stay
 * here until the host looks at them between waits. Printable characters enter through text events,
 * Enter, Backspace and Ctrl+V through key presses, and the front end's own keys are taken out
 * before the game's are considered.
 */
#include "frontend/window/private/WindowInput.h"

#include "frontend/keys/PasteText.h"
#include "frontend/window/private/FrontEndKeys.h"

namespace ttt3d::window {

namespace {

// Pressed alone, these do not count as "any key": reaching for Shift must not dismiss the
// program's last screen.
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

WindowAction WindowInput::take(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        closed_ = true;
        return WindowAction::none;
    case SDL_WINDOWEVENT:
        return windowEvent(event.window.event);
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        return WindowAction::redraw;
    case SDL_TEXTINPUT:
        typeText(event.text.text);
        return WindowAction::none;
    case SDL_KEYDOWN:
        return keyDown(event.key.keysym, event.key.repeat != 0);
    default:
        return WindowAction::none;
    }
}

// Reading clears the flag, so one press restarts the cursor's blink once.
bool WindowInput::takeKeyWentDown() {
    const bool wentDown = keyWentDown_;
    keyWentDown_ = false;
    return wentDown;
}

// Comes before the wait for any key, which a key pressed earlier would otherwise end at once. A
// close or a pending request is kept.
void WindowInput::forgetKeys() {
    keys_.clear();
    anyKeyPressed_ = false;
}

WindowAction WindowInput::windowEvent(std::uint8_t event) {
    switch (event) {
    case SDL_WINDOWEVENT_CLOSE:
        closed_ = true;
        return WindowAction::none;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
        return WindowAction::redraw;
    default:
        return WindowAction::none;
    }
}

void WindowInput::typeText(const char* text) {
    // Characters arrive here in UTF-8 as the keyboard layout makes them; keys that make none
    // (Enter, Backspace) come as key presses.
    for (const char* c = text; *c != '\0'; ++c) {
        // Goes byte by byte: é arrives as 0xC3 0xA9, two separate tries. Without the cast such
        // bytes would be negative where char is signed.
        if (const auto key = frontend::typedKey(static_cast<unsigned char>(*c))) {
            keys_.typed(*key);
        }
    }
    anyKeyPressed_ = true;
}

WindowAction WindowInput::keyDown(const SDL_Keysym& key, bool repeat) {
    // Set ahead of the sorting, so modifiers, repeats and the front end's own keys count too,
    // unlike in anyKeyPressed_.
    keyWentDown_ = true;
    const FrontEndKey own = frontEndKey(key.sym, key.mod);
    if (own == FrontEndKey::none) {
        gameKey(key.sym, key.mod);
        return WindowAction::none;
    }
    // A held F11 would otherwise flip fullscreen back and forth. The dropped repeat does not reach
    // the game either.
    if (repeat && !actsWhenRepeated(own)) {
        return WindowAction::none;
    }
    switch (own) {
    case FrontEndKey::fullscreen:
        return WindowAction::toggleFullscreen;
    case FrontEndKey::screenshot:
        return WindowAction::saveScreen;
    case FrontEndKey::nextMonitor:
        return WindowAction::nextMonitor;
    case FrontEndKey::skipAhead:
        requests_.push(machine::Request::skipAhead);
        return WindowAction::none;
    case FrontEndKey::readout:
        requests_.push(machine::Request::readout);
        return WindowAction::none;
    case FrontEndKey::hint:
        requests_.push(machine::Request::hint);
        return WindowAction::none;
    case FrontEndKey::quit:
        requests_.push(machine::Request::quit);
        return WindowAction::none;
    case FrontEndKey::none:
        break;
    }
    return WindowAction::none;
}

// Queues only keys that produce no text event; a letter queued here as well would be typed twice.
void WindowInput::gameKey(SDL_Keycode key, std::uint16_t modifiers) {
    if (!isModifier(key)) {
        anyKeyPressed_ = true;
    }
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
        keys_.typed({machine::KeyKind::enter, 0});
    } else if (key == SDLK_BACKSPACE) {
        keys_.typed({machine::KeyKind::backspace, 0});
    } else if (key == SDLK_v && (modifiers & KMOD_CTRL) != 0) {
        pasteClipboard();
    }
}

void WindowInput::pasteClipboard() {
    if (!SDL_HasClipboardText()) {
        return;
    }
    // SDL hands over a copy that the caller must free, here once pasteText has read it.
    char* text = SDL_GetClipboardText();
    if (text != nullptr) {
        frontend::pasteText(text, keys_);
        SDL_free(text);
    }
}

} // namespace ttt3d::window
