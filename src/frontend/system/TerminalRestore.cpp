#include "frontend/system/TerminalRestore.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <termios.h>
#include <unistd.h>

namespace ttt3d::frontend {

namespace {

// Signals that end the process without unwinding; the stop signals (StopSignals) unwind.
constexpr std::array<int, 6> fatalSignals = {SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};

// What the handler needs, set before it is installed.
int terminalFd = -1;
termios saved{};
termios played{};
BeforeGiveBack beforeGiveBackHook = nullptr;
std::array<struct sigaction, fatalSignals.size()> previous{};

// The settings change at once rather than once the output is sent: output that the player
// stopped (Ctrl+S) or a terminal that reads no more would hold the change, in the handler too.
constexpr int changeWhen = TCSANOW;

void giveBackSettings() {
    // Safe in a signal handler. A terminal that hung up cannot be put back, nor does it
    // matter any more.
    while (tcsetattr(terminalFd, changeWhen, &saved) != 0 && errno == EINTR) {
    }
}

void restoreFatalSignals() {
    for (std::size_t i = 0; i < fatalSignals.size(); ++i) {
        sigaction(fatalSignals[i], &previous[i], nullptr);
    }
}

extern "C" void giveBackAndDie(int signal) {
    if (beforeGiveBackHook != nullptr) {
        beforeGiveBackHook();
    }
    giveBackSettings();
    // SA_RESETHAND resets the handler on entry: raised again, the signal takes its default
    // action.
    raise(signal);
}

void installFatalSignals() {
    struct sigaction action {};
    action.sa_handler = &giveBackAndDie;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (std::size_t i = 0; i < fatalSignals.size(); ++i) {
        sigaction(fatalSignals[i], &action, &previous[i]);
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
    return changed;
}

} // namespace

bool TerminalRestore::takeOver(int fd, TerminalInput input, BeforeGiveBack beforeGiveBack) {
    if (active_ || isatty(fd) == 0 || tcgetattr(fd, &saved) != 0) {
        return false;
    }
    played = settingsFor(saved, input);
    terminalFd = fd;
    beforeGiveBackHook = beforeGiveBack;
    installFatalSignals();
    if (tcsetattr(fd, changeWhen, &played) != 0) {
        restoreFatalSignals();
        terminalFd = -1;
        beforeGiveBackHook = nullptr;
        return false;
    }
    active_ = true;
    return true;
}

TerminalRestore::~TerminalRestore() {
    if (active_) {
        giveBackSettings();
        restoreFatalSignals();
        terminalFd = -1;
        beforeGiveBackHook = nullptr;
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
