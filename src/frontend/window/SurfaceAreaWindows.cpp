#include "frontend/window/private/SurfaceArea.h"

// On Windows the window library's own update of the part is as quick as a way of its own.

namespace ttt3d::window {

struct SurfaceArea::X {};

SurfaceArea::~SurfaceArea() {
    release();
}

void SurfaceArea::release() {
    delete x_;
    x_ = nullptr;
}

bool SurfaceArea::show(SDL_Window* window, SDL_Surface* /*surface*/, const SDL_Rect& area) {
    return SDL_UpdateWindowSurfaceRects(window, &area, 1) == 0;
}

} // namespace ttt3d::window
