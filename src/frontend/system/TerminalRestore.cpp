#include "frontend/system/TerminalRestore.h"

#include "frontend/system/FatalSignals.h"

#include <cerrno>
#include <termios.h>
#include <unistd.h>

namespace ttt3d::frontend {

namespace {

// What the fatal signals' handler needs, set before its hook is.
int terminalFd = -1;
termios saved{};
termios played{};

// The settings change at once rather than once the output is sent: output that the player
// stopped (Ctrl+S) or a terminal that reads no more would hold the change, in the handler too.
constexpr int changeWhen = TCSANOW;

void giveBackSettings() {
    // Safe in a signal handler. A terminal that hung up cannot be put back, nor does it
    // matter any more.
    while (tcsetattr(terminalFd, changeWhen, &saved) != 0 && errno == EINTR) {
    }
}

termios settingsFor(const termios& mode, TerminalInput input) {
    termios changed = mode;
    changed.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON);
    if (input == TerminalInput::everyKey) {
        changed.c_lflag &= ~static_cast<tcflag_t>(IEXTEN);
        changed.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
    }
    changed.c_cc[VMIN] = 1;
    changed.c_cc[VTIME] = 0;
    changed.c_cc[VSUSP] = _POSIX_VDISABLE;
    // Ctrl+\ comes as a byte, which the run takes as Ctrl+C (quitKeyByte): as a signal of
    // its own it would kill the process, in a paste too.
    changed.c_cc[VQUIT] = _POSIX_VDISABLE;
    return changed;
}

} // namespace

bool TerminalRestore::takeOver(int fd, TerminalInput input) {
    if (active_ || isatty(fd) == 0 || tcgetattr(fd, &saved) != 0) {
        return false;
    }
    played = settingsFor(saved, input);
    terminalFd = fd;
    setFatalHook(FatalStep::terminalSettings, &giveBackSettings);
    if (tcsetattr(fd, changeWhen, &played) != 0) {
        setFatalHook(FatalStep::terminalSettings, nullptr);
        terminalFd = -1;
        return false;
    }
    active_ = true;
    return true;
}

TerminalRestore::~TerminalRestore() {
    if (active_) {
        giveBackSettings();
        setFatalHook(FatalStep::terminalSettings, nullptr);
        terminalFd = -1;
    }
}

void TerminalRestore::release() {
    if (active_) {
        giveBackSettings();
    }
}

bool TerminalRestore::takeBack() {
    return active_ && tcsetattr(terminalFd, changeWhen, &played) == 0;
}

} // namespace ttt3d::frontend
