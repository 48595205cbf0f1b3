// The window as the X server has it, where the window library's account of it can be wrong:
// without a window manager nobody answers the library's request for fullscreen, and the
// window keeps its size while the library draws for the whole display.
#pragma once

#include <SDL.h>

namespace ttt3d::window {

// Whether the window is shown by X with a window manager running, which then carries out
// the requests for fullscreen; true for any other display system, whose own does.
bool managedWindow(SDL_Window* window);
// Gives an X window the area (in the display's coordinates) at once and raises it over the
// others, as a window manager would for fullscreen.
void placeOnServer(SDL_Window* window, const SDL_Rect& area);

} // namespace ttt3d::window
