#include "frontend/window/private/ServerWindow.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace ttt3d::window {

namespace {

bool x11Window(SDL_Window* window, ::Display*& display, ::Window& handle) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11 ||
        info.info.x11.display == nullptr) {
        return false;
    }
    display = info.info.x11.display;
    handle = info.info.x11.window;
    return true;
}

// The window that the property of `owner` names, 0 when it names none.
::Window namedWindow(::Display* display, ::Window owner, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    ::Window named = 0;
    if (XGetWindowProperty(display, owner, property, 0, 1, False, XA_WINDOW, &type, &format, &count,
                           &left, &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1 && data != nullptr) {
        named = *reinterpret_cast<::Window*>(data);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return named;
}

} // namespace

bool managedWindow(SDL_Window* window) {
    ::Display* display = nullptr;
    ::Window handle = 0;
    if (!x11Window(window, display, handle)) {
        return true;
    }
    // A running window manager (EWMH) names a window of its own on the root window, and that
    // window names itself; the name a manager that has gone leaves behind names no such window.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const ::Window own = namedWindow(display, DefaultRootWindow(display), check);
    return own != 0 && namedWindow(display, own, check) == own;
}

void placeOnServer(SDL_Window* window, const SDL_Rect& area) {
    ::Display* display = nullptr;
    ::Window handle = 0;
    if (!x11Window(window, display, handle)) {
        return;
    }
    XMoveResizeWindow(display, handle, area.x, area.y, static_cast<unsigned>(area.w),
                      static_cast<unsigned>(area.h));
    XRaiseWindow(display, handle);
    XSync(display, False);
}

} // namespace ttt3d::window
