// The window's pixels around the cursor's cell with the cursor dark and lit. The software
// renderer draws into the window's surface; once both looks are kept, a blink puts the one or
// the other back and shows that part alone, so a blinking cursor costs next to nothing.
#pragma once

#include "frontend/window/private/SurfaceArea.h"
#include "machine/RgbImage.h"
#include "machine/ScreenState.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

namespace ttt3d::window {

class CursorCache {
public:
    // Sets aside room for the pixels of one cell of a large window.
    CursorCache();

    // The part of a window `outputWidth` x `outputHeight` that a blink changes, with `picture`
    // laid out in it: the cursor's cell and the reach of the filtering around it; empty if
    // none.
    static SDL_Rect blinkArea(const machine::ScreenState& screen, const machine::RgbImage& picture,
                              int outputWidth, int outputHeight);

    // Whether both looks are kept, for the picture now shown.
    bool ready() const { return kept_[0] && kept_[1]; }
    // The picture changed: the looks kept are of no use.
    void forget() { kept_ = {false, false}; }
    // Starts keeping the looks of `area`, a blink area of the surface, anew.
    void begin(const SDL_Rect& area);
    // Keeps the surface's pixels in the area as the look with the cursor `lit` or not.
    void keep(const SDL_Surface& surface, bool lit);
    // Puts the look kept with the cursor `lit` or not back into the surface; only when ready.
    void putBack(SDL_Surface& surface, bool lit);
    // Puts the area on the screen; false if it could not.
    bool show(SDL_Window* window, SDL_Surface* surface);
    // Before the window goes.
    void release();

private:
    std::array<bool, 2> kept_{};
    SDL_Rect area_{};
    std::array<std::vector<std::uint8_t>, 2> pixels_;
    SurfaceArea surfaceArea_;
};

} // namespace ttt3d::window
