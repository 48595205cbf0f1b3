// What the window's events say: the keys typed and pasted, the player's requests, the window
// closed, and what the host must do about the picture or the front end's own keys.
#pragma once

#include "frontend/keys/KeyQueue.h"
#include "frontend/keys/RequestQueue.h"

#include <SDL.h>

#include <cstdint>

namespace ttt3d::window {

// What an event asks of the host beyond the keys and requests kept here.
enum class WindowAction { none, redraw, toggleFullscreen, saveScreen, nextMonitor };

class WindowInput {
public:
    WindowAction take(const SDL_Event& event);

    frontend::KeyQueue& keys() { return keys_; }
    frontend::RequestQueue& requests() { return requests_; }
    bool closed() const { return closed_; }
    // Any key was pressed (a key the game reads or not) since forgetKeys.
    bool anyKeyPressed() const { return anyKeyPressed_; }
    // Whether a key went down since the last call, which then forgets it.
    bool takeKeyWentDown();
    // Drops the waiting keys and the pressed mark.
    void forgetKeys();

private:
    WindowAction windowEvent(std::uint8_t event);
    void typeText(const char* text);
    WindowAction keyDown(const SDL_Keysym& key, bool repeat);
    // Keys that reach the game: Enter, Backspace, and Ctrl+V's paste.
    void gameKey(SDL_Keycode key, std::uint16_t modifiers);
    void pasteClipboard();

    frontend::KeyQueue keys_;
    frontend::RequestQueue requests_;
    bool closed_ = false;
    bool anyKeyPressed_ = false;
    bool keyWentDown_ = false;
};

} // namespace ttt3d::window
