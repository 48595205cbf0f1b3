/*
 * Copies one rectangle of a window's surface to the screen, directly through Xlib where it can and
 * through SDL's own surface update otherwise. The first show() on an X11 window takes its handles
 * and makes a graphics context; an XImage wrapped around the surface's pixels is then reused until
 * the surface changes.
 */
#include "frontend/window/private/SurfaceArea.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace ttt3d::window {

struct SurfaceArea::X {
    ::Display* display = nullptr;
    ::Window window = 0;
    GC gc = nullptr;
    XImage* image = nullptr;
    // The surface the image reads from: a resized window gets a new one.
    void* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;

    void dropImage() {
        if (image != nullptr) {
            // The pixels are the surface's, not the image's to free.
            image->data = nullptr;
            XDestroyImage(image);
            image = nullptr;
        }
    }
};

SurfaceArea::~SurfaceArea() {
    release();
}

// Has to run while the X connection is still open, since XFreeGC goes through it, and before
// another window is shown, since show() keeps the handles it took first. A second call does
// nothing.
void SurfaceArea::release() {
    if (x_ == nullptr) {
        return;
    }
    x_->dropImage();
    if (x_->gc != nullptr) {
        XFreeGC(x_->display, x_->gc);
    }
    delete x_;
    x_ = nullptr;
}

bool SurfaceArea::show(SDL_Window* window, SDL_Surface* surface, const SDL_Rect& area) {
    if (x_ == nullptr) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
            x_ = new X;
            x_->display = info.info.x11.display;
            x_->window = info.info.x11.window;
            x_->gc = XCreateGC(x_->display, x_->window, 0, nullptr);
        }
    }
    if (x_ == nullptr || x_->gc == nullptr || surface->format->BytesPerPixel != 4) {
        return SDL_UpdateWindowSurfaceRects(window, &area, 1) == 0;
    }
    X& x = *x_;
    // The image holds the surface's address and layout, so a change in any of them would make it
    // read the wrong memory.
    if (x.image == nullptr || x.pixels != surface->pixels || x.width != surface->w ||
        x.height != surface->h || x.pitch != surface->pitch) {
        x.dropImage();
        // The window's own visual and depth: the surface was made in its format.
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(x.display, x.window, &attributes) == 0) {
            return SDL_UpdateWindowSurfaceRects(window, &area, 1) == 0;
        }
        x.image = XCreateImage(
            x.display, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap, 0,
            static_cast<char*>(surface->pixels), static_cast<unsigned>(surface->w),
            static_cast<unsigned>(surface->h), 32, surface->pitch);
        // A visual can pack its pixels in fewer than 32 bits, which would not match the surface's
        // four bytes. With the image dropped, the next call tries again.
        if (x.image == nullptr || x.image->bits_per_pixel != 32) {
            x.dropImage();
            return SDL_UpdateWindowSurfaceRects(window, &area, 1) == 0;
        }
        x.pixels = surface->pixels;
        x.width = surface->w;
        x.height = surface->h;
        x.pitch = surface->pitch;
    }
    // Source and target positions are the same because surface and window share one coordinate
    // system.
    XPutImage(x.display, x.window, x.gc, x.image, area.x, area.y, area.x, area.y,
              static_cast<unsigned>(area.w), static_cast<unsigned>(area.h));
    // Sends the request now without waiting for the server to carry it out.
    XFlush(x.display);
    return true;
}

} // namespace ttt3d::window
