#include "frontend/window/private/DisplayLoss.h"

#include "frontend/system/ErrorLine.h"
#include "machine/ExitStatus.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <cstring>
#include <string>
#include <unistd.h>

namespace ttt3d::window {

namespace {

DisplayLostAction lostAction = nullptr;
void* lostContext = nullptr;
bool ending = false;

void endForLostDisplay(const char* what) {
    if (!ending) {
        ending = true;
        if (lostAction != nullptr) {
            lostAction(lostContext);
        }
        frontend::sayError(std::string(what) + "; the game ends");
    }
    // Not exit(): its handlers and destructors would call the window library on the dead
    // connection. The files were made complete above.
    _exit(machine::noScreenStatus);
}

int connectionLost(::Display* /*display*/) {
    endForLostDisplay("the connection to the display was lost");
    return 0;
}

// Any error left to this handler (the window library handles the ones it expects itself)
// means the window is no longer there: another client destroyed it.
int requestFailed(::Display* /*display*/, XErrorEvent* /*error*/) {
    endForLostDisplay("the window was taken away by another program");
    return 0;
}

} // namespace

void onDisplayLost(DisplayLostAction action, void* context) {
    lostAction = action;
    lostContext = context;
}

void watchForDisplayLoss() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0) {
        return;
    }
    XSetIOErrorHandler(&connectionLost);
    XSetErrorHandler(&requestFailed);
}

} // namespace ttt3d::window
