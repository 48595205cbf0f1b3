#include "frontend/headless/private/TerminalPlay.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <termios.h>
#include <unistd.h>

namespace ttt3d::headless {

namespace {

constexpr int endOfInput = 4; // Ctrl+D
constexpr machine::Micros microsPerMilli = 1000;

// Signals that end the process without unwinding; the stop signals (StopSignals) unwind.
constexpr std::array<int, 6> fatalSignals = {SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};

// What the handler needs, set before it is installed.
int terminalFd = -1;
termios saved{};
termios played{};
std::array<struct sigaction, fatalSignals.size()> previous{};

void restoreTerminal() {
    // Safe in a signal handler. A terminal that hung up cannot be put back, nor does it
    // matter any more.
    while (tcsetattr(terminalFd, TCSANOW, &saved) != 0 && errno == EINTR) {
    }
}

void restoreFatalSignals() {
    for (std::size_t i = 0; i < fatalSignals.size(); ++i) {
        sigaction(fatalSignals[i], &previous[i], nullptr);
    }
}

extern "C" void restoreAndDie(int signal) {
    restoreTerminal();
    // SA_RESETHAND resets the handler on entry: raised again, the signal takes its default
    // action.
    raise(signal);
}

} // namespace

TerminalPlay::TerminalPlay(int fd) {
    if (isatty(fd) == 0 || tcgetattr(fd, &saved) != 0) {
        return;
    }
    played = saved;
    played.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON);
    played.c_cc[VMIN] = 1;
    played.c_cc[VTIME] = 0;
    // Ctrl+C still interrupts (and ends the run cleanly); Ctrl+Z would stop the game with the
    // terminal left as it is here.
    played.c_cc[VSUSP] = _POSIX_VDISABLE;
    terminalFd = fd;
    struct sigaction action {};
    action.sa_handler = &restoreAndDie;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (std::size_t i = 0; i < fatalSignals.size(); ++i) {
        sigaction(fatalSignals[i], &action, &previous[i]);
    }
    if (tcsetattr(fd, TCSANOW, &played) != 0) {
        // The terminal keeps its settings; the run goes on with its echo.
        restoreFatalSignals();
        terminalFd = -1;
        return;
    }
    active_ = true;
}

TerminalPlay::~TerminalPlay() {
    if (active_) {
        restoreTerminal();
        restoreFatalSignals();
        terminalFd = -1;
    }
}

void TerminalPlay::release() {
    if (active_) {
        restoreTerminal();
    }
}

void TerminalPlay::takeBack() {
    if (active_) {
        tcsetattr(terminalFd, TCSANOW, &played);
    }
}

int TerminalKeyBytes::next() {
    constexpr int waitMillis = static_cast<int>(frontend::escapeSequenceWait / microsPerMilli);
    while (!ended_) {
        const int byte = decoder_.waiting() ? inner_.nextWithin(waitMillis) : inner_.next();
        if (byte == noByteYet) {
            decoder_.expire();
            continue;
        }
        if (byte < 0) {
            ended_ = true;
            break;
        }
        const frontend::DecodedInput decoded = decoder_.feed(static_cast<unsigned char>(byte));
        if (decoded.kind == frontend::Decoded::byte ||
            decoded.kind == frontend::Decoded::escapeThenByte) {
            if (decoded.byte == endOfInput) {
                ended_ = true;
                break;
            }
            return decoded.byte;
        }
        if (decoded.kind == frontend::Decoded::readout) {
            return frontend::readoutByte;
        }
    }
    return -1;
}

} // namespace ttt3d::headless
