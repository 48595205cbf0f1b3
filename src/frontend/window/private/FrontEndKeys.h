// The keys the window keeps for itself, never typed into the game: Alt+Enter and F11 for
// fullscreen, F12 for the screenshot, F9 for the next monitor, Escape to skip ahead, F2 for
// the readout, F3 for a hint, Ctrl+Q to quit.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace ttt3d::window {

enum class FrontEndKey {
    none,
    fullscreen,
    screenshot,
    nextMonitor,
    skipAhead,
    readout,
    hint,
    quit
};

// What a key press is to the front end: `none` for a key that goes to the game.
FrontEndKey frontEndKey(SDL_Keycode key, std::uint16_t modifiers);

// Whether the key acts again while it is held and the keyboard repeats it: quitting does, the
// others act once a press.
bool actsWhenRepeated(FrontEndKey key);

} // namespace ttt3d::window
