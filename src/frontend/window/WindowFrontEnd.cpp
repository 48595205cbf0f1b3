#include "frontend/window/WindowFrontEnd.h"

#include "frontend/RunSetUp.h"
#include "frontend/speaker/Speaker.h"
#include "frontend/system/ErrorLine.h"
#include "frontend/system/StopSignals.h"
#include "frontend/window/private/DisplayLoss.h"
#include "frontend/window/private/WindowHost.h"
#include "machine/ExitStatus.h"
#include "media/png/PngFile.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace ttt3d::window {

namespace {

// The status when no window can be opened.

// What the window library is told before it starts.
void setLibraryHints(const std::string& name) {
    speaker::setLibraryHints(name.c_str());
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // A window surface of its own, not one borrowed from a GL renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
}

// False, after one line on standard error that suggests --headless, when no window opens.
bool openWindow(const WindowOptions& options, Display& display, frontend::StopSignals& signals) {
    display.setMonitor(options.monitor);
    std::string error;
    if (!display.open(options.title, options.scale, options.fullscreen, error)) {
        frontend::sayError("cannot open a window (" + error + "); try --headless");
        return false;
    }
    signals.setWakeable(true);
    return true;
}

// A display that goes away ends the process from inside the window library: the files are
// made complete first, while the run lasts.
struct FilesOnDisplayLoss {
    frontend::OutputFiles& files;
    const frontend::HostClock& clock;

    static void finish(void* context) {
        auto& f = *static_cast<FilesOnDisplayLoss*>(context);
        f.files.finish(f.clock.now());
    }
};

void closeDevices(speaker::Speaker& speaker, frontend::StopSignals& signals, Display& display) {
    speaker.close();
    signals.setWakeable(false);
    display.close();
}

} // namespace

int runWindow(const WindowOptions& options, frontend::Program program) {
    // Taken over before the window library starts its threads, which inherit the blocking.
    // While the window is open (wakeable), a stop signal also wakes the window library's
    // event wait.
    frontend::StopSignals signals([] {
        SDL_Event event{};
        event.type = SDL_QUIT;
        SDL_PushEvent(&event);
    });
    frontend::KeysInput keys;
    frontend::OutputFiles files(&png::writePng);
    if (!frontend::openRun(options.run, frontend::UnnamedKeys::none, signals, keys, files)) {
        return machine::usageStatus;
    }

    setLibraryHints(options.title);
    const frontend::HostClock clock;
    Display display;
    if (!openWindow(options, display, signals)) {
        SDL_Quit();
        return machine::noScreenStatus;
    }
    FilesOnDisplayLoss finishing{files, clock};
    onDisplayLost(&FilesOnDisplayLoss::finish, &finishing);
    SDL_StartTextInput();
    // Opened by the host once the first frame is shown: the device takes milliseconds to
    // start, tens with a sound server.
    speaker::Speaker speaker(clock);
    WindowHost host(options, clock, display, speaker, signals, files, keys.bytes());
    const int status = frontend::runOnMachine(host, files, options.run, program);
    onDisplayLost(nullptr, nullptr);
    closeDevices(speaker, signals, display);
    SDL_Quit();
    return status;
}

int ttt3dRunWindow(const WindowOptions* options, frontend::Program program) {
    return runWindow(*options, program);
}

} // namespace ttt3d::window
