#include "frontend/window/private/ServerWindow.h"

// Windows places every window itself: its requests for fullscreen are always carried out.

namespace ttt3d::window {

bool managedWindow(SDL_Window* /*window*/) {
    return true;
}

void placeOnServer(SDL_Window* /*window*/, const SDL_Rect& /*area*/) {}

} // namespace ttt3d::window
