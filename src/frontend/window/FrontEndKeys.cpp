/*
 * Sorts a key press and its modifiers into one of the front end's own actions, or none, and tells
 * which action also counts while the key repeats.
 */
#include "frontend/window/private/FrontEndKeys.h"

namespace ttt3d::window {

FrontEndKey frontEndKey(SDL_Keycode key, std::uint16_t modifiers) {
    const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
    // Enter counts only with Alt held; without it the switch below gives none.
    if ((enter && (modifiers & KMOD_ALT) != 0) || key == SDLK_F11) {
        return FrontEndKey::fullscreen;
    }
    switch (key) {
    case SDLK_F12:
        return FrontEndKey::screenshot;
    case SDLK_F9:
        return FrontEndKey::nextMonitor;
    case SDLK_ESCAPE:
        return FrontEndKey::skipAhead;
    case SDLK_F2:
        return FrontEndKey::readout;
    case SDLK_F3:
        return FrontEndKey::hint;
    case SDLK_q:
        return (modifiers & KMOD_CTRL) != 0 ? FrontEndKey::quit : FrontEndKey::none;
    default:
        return FrontEndKey::none;
    }
}

bool actsWhenRepeated(FrontEndKey key) {
    return key == FrontEndKey::quit;
}

} // namespace ttt3d::window
