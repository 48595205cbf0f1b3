#include "frontend/window/WindowFrontEnd.h"

#include "frontend/window/private/DisplayLoss.h"
#include "frontend/window/private/StopSignals.h"
#include "frontend/window/private/WindowHost.h"
#include "media/PngFile.h"

#include <SDL.h>

#include <cstdio>
#include <ctime>

namespace ttt3d::window {

namespace {

// For the measuring script: when TTT3D_FIRST_FRAME_LOG names a file, the wall-clock time of
// the first frame goes there, in nanoseconds since the epoch.
void logFirstFrame() {
    const char* path = std::getenv("TTT3D_FIRST_FRAME_LOG");
    if (path == nullptr || *path == '\0') {
        return;
    }
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (std::FILE* log = std::fopen(path, "w")) {
        std::fprintf(log, "%lld\n",
                     static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec);
        std::fclose(log);
    }
}

} // namespace

int runWindow(const WindowOptions& options, frontend::Program program) {
    const std::string clash = frontend::findRunPathClash(options.run, frontend::UnnamedKeys::none);
    if (!clash.empty()) {
        std::fprintf(stderr, "ttt3d: %s\n", clash.c_str());
        return frontend::fileOpenStatus;
    }
    frontend::KeysInput keys;
    if (!keys.open(options.run.keysFile, frontend::UnnamedKeys::none)) {
        return frontend::fileOpenStatus;
    }
    // Taken over before the window library starts its threads, which inherit the blocking;
    // until then a stop signal ends the process at once, with nothing written yet.
    window::StopSignals signals;
    keys.wakeOn(signals.wakeFd());
    frontend::OutputFiles files(&media::writePng);
    if (!frontend::openOutputs(files, options.run.outputs)) {
        return frontend::fileOpenStatus;
    }

    // StopSignals does what SDL's own handlers would, for the whole run.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // A window surface of its own, not one borrowed from a GL renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, window::windowTitle);
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, window::windowTitle);
    const window::HostClock clock;
    window::Display display;
    display.setMonitor(options.monitor);
    std::string error;
    if (!display.open(options.scale, options.fullscreen, error)) {
        std::fprintf(stderr, "ttt3d: cannot open a window (%s); try --headless\n", error.c_str());
        SDL_Quit();
        return 1;
    }
    signals.setWakeable(true);
    logFirstFrame();
    struct Finishing {
        frontend::OutputFiles& files;
        const window::HostClock& clock;
    } finishing{files, clock};
    window::onDisplayLost(
        [](void* context) {
            auto& f = *static_cast<Finishing*>(context);
            f.files.finish(f.clock.now());
        },
        &finishing);
    SDL_StartTextInput();
    window::Speaker speaker(clock);
    if (!options.mute && !speaker.open(error)) {
        std::fprintf(stderr, "ttt3d: no sound device (%s); playing without sound\n", error.c_str());
    }

    const window::WindowSettings settings{options.scale, options.fullscreen, options.mute};
    window::WindowHost host(settings, clock, display, speaker, signals, files, keys.bytes());
    const int status = frontend::runOnMachine(host, files, options.run, program);
    window::onDisplayLost(nullptr, nullptr);
    speaker.close();
    signals.setWakeable(false);
    display.close();
    SDL_Quit();
    return status;
}

int ttt3dRunWindow(const WindowOptions* options, frontend::Program program) {
    return runWindow(*options, program);
}

} // namespace ttt3d::window
