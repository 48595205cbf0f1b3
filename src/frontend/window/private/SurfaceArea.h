// Puts a part of the window's surface on the screen, for changes as small as the cursor's.
//
// The window library waits for the display server to take each update (a round trip, so the
// process sleeps and wakes twice for every change). On X the part goes out through the X
// library without that wait: the pixels travel in the request itself, so nothing is left for
// the server to read later. Elsewhere the window library does it.
#pragma once

#include <SDL.h>

namespace ttt3d::window {

class SurfaceArea {
public:
    SurfaceArea() = default;
    SurfaceArea(const SurfaceArea&) = delete;
    SurfaceArea& operator=(const SurfaceArea&) = delete;
    ~SurfaceArea();

    // Shows `area` (in the surface's pixels, within it) of the window's surface; false if it
    // could not.
    bool show(SDL_Window* window, SDL_Surface* surface, const SDL_Rect& area);
    // Before the window goes: lets go of what show kept for it.
    void release();

private:
    struct X;
    X* x_ = nullptr;
};

} // namespace ttt3d::window
