#include "frontend/headless/private/TerminalPlay.h"

#include <io.h>
#include <windows.h>

// On the Windows console, line input and its echo are turned off for the run; processed input
// stays on, so Ctrl+C still comes as the console's stop event. Ctrl+Z, the console's end of
// input, ends the keys as Ctrl+D does. The console is put back on every way out that unwinds,
// and by the stop events' handler's end of the process after the run's end.

namespace ttt3d::headless {

namespace {

constexpr int endOfInputPosix = 4;    // Ctrl+D
constexpr int endOfInputWindows = 26; // Ctrl+Z

HANDLE console = nullptr;
DWORD savedMode = 0;
DWORD playedMode = 0;

} // namespace

TerminalPlay::TerminalPlay(int fd) {
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) {
        return;
    }
    playedMode = mode & ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT);
    if (!SetConsoleMode(handle, playedMode)) {
        return;
    }
    console = handle;
    savedMode = mode;
    active_ = true;
}

TerminalPlay::~TerminalPlay() {
    if (active_) {
        SetConsoleMode(console, savedMode);
        console = nullptr;
    }
}

void TerminalPlay::release() {
    if (active_) {
        SetConsoleMode(console, savedMode);
    }
}

void TerminalPlay::takeBack() {
    if (active_) {
        SetConsoleMode(console, playedMode);
    }
}

int TerminalKeyBytes::next() {
    if (ended_) {
        return -1;
    }
    const int byte = inner_.next();
    if (byte == endOfInputPosix || byte == endOfInputWindows) {
        ended_ = true;
        return -1;
    }
    return byte;
}

} // namespace ttt3d::headless
