#include "frontend/system/TerminalRestore.h"

#include <io.h>
#include <windows.h>

// On the Windows console, line input and its echo are turned off for the run, whatever the
// input asked for: the console has no keys of its own beyond them that the run takes. Processed
// input stays on, so Ctrl+C still comes as the console's stop event. The console is put back
// on every way out that unwinds, and by the stop events' handler's end of the process after
// the run's end. No handler here takes the signals that kill the process.

namespace ttt3d::frontend {

namespace {

HANDLE console = nullptr;
DWORD savedMode = 0;
DWORD playedMode = 0;

} // namespace

bool TerminalRestore::takeOver(int fd, TerminalInput /*input*/) {
    if (active_) {
        return false;
    }
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) {
        return false;
    }
    playedMode = mode & ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT);
    if (!SetConsoleMode(handle, playedMode)) {
        return false;
    }
    console = handle;
    savedMode = mode;
    active_ = true;
    return true;
}

TerminalRestore::~TerminalRestore() {
    if (active_) {
        SetConsoleMode(console, savedMode);
        console = nullptr;
    }
}

void TerminalRestore::release() {
    if (active_) {
        SetConsoleMode(console, savedMode);
    }
}

bool TerminalRestore::takeBack() {
    return active_ && SetConsoleMode(console, playedMode) != 0;
}

} // namespace ttt3d::frontend
