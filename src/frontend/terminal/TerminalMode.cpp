#include "frontend/terminal/private/TerminalMode.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace ttt3d::terminal {

namespace {

// Signals that end the process without unwinding; the stop signals (StopSignals) unwind.
constexpr std::array<int, 6> fatalSignals = {SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};

// The alternate screen, cleared; pasted text between marks.
constexpr char takeOverBytes[] = "\x1b[?1049h\x1b[?2004h\x1b[0m\x1b[2J\x1b[H";
// Colours off, marks off, cursor shown, the alternate screen left.
constexpr char giveBackBytes[] = "\x1b[0m\x1b[?2004l\x1b[?25h\x1b[?1049l";
// The kitty protocol's deletion of every image shown.
constexpr char deleteImagesBytes[] = "\x1b_Ga=d\x1b\\";

// What the handlers need, set before they are installed.
int inputFd = -1;
int outputFd = -1;
termios saved{};
termios played{};
volatile sig_atomic_t imagesWereShown = 0;
std::array<struct sigaction, fatalSignals.size()> previousFatal{};
struct sigaction previousResize {};
std::array<int, 2> resizePipe = {-1, -1};

// Safe in a signal handler: a terminal that hung up cannot be put back, nor does it matter.
void writeAll(const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t wrote = write(outputFd, bytes, size);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            return;
        }
        bytes += wrote;
        size -= static_cast<std::size_t>(wrote);
    }
}

void giveBack() {
    if (imagesWereShown != 0) {
        writeAll(deleteImagesBytes, sizeof deleteImagesBytes - 1);
    }
    writeAll(giveBackBytes, sizeof giveBackBytes - 1);
    while (tcsetattr(inputFd, TCSADRAIN, &saved) != 0 && errno == EINTR) {
    }
}

bool takeOver() {
    if (tcsetattr(inputFd, TCSADRAIN, &played) != 0) {
        return false;
    }
    writeAll(takeOverBytes, sizeof takeOverBytes - 1);
    return true;
}

extern "C" void giveBackAndDie(int signal) {
    giveBack();
    // SA_RESETHAND resets the handler on entry: raised again, the signal takes its default
    // action.
    raise(signal);
}

extern "C" void noteResize(int /*signal*/) {
    const int saved = errno;
    const char byte = 1;
    // A full pipe holds a note already.
    [[maybe_unused]] const ssize_t wrote = write(resizePipe[1], &byte, 1);
    errno = saved;
}

void restoreSignals() {
    for (std::size_t i = 0; i < fatalSignals.size(); ++i) {
        sigaction(fatalSignals[i], &previousFatal[i], nullptr);
    }
    sigaction(SIGWINCH, &previousResize, nullptr);
}

bool openResizePipe() {
    if (pipe(resizePipe.data()) != 0) {
        return false;
    }
    for (const int fd : resizePipe) {
        if (fcntl(fd, F_SETFL, O_NONBLOCK) != 0 || fcntl(fd, F_SETFD, FD_CLOEXEC) != 0) {
            return false;
        }
    }
    return true;
}

void closeResizePipe() {
    for (int& fd : resizePipe) {
        if (fd >= 0) {
            close(fd);
            fd = -1;
        }
    }
}

void installSignals() {
    struct sigaction fatal {};
    fatal.sa_handler = &giveBackAndDie;
    sigemptyset(&fatal.sa_mask);
    fatal.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (std::size_t i = 0; i < fatalSignals.size(); ++i) {
        sigaction(fatalSignals[i], &fatal, &previousFatal[i]);
    }
    struct sigaction resize {};
    resize.sa_handler = &noteResize;
    sigemptyset(&resize.sa_mask);
    resize.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &resize, &previousResize);
}

} // namespace

TerminalMode::TerminalMode(int inFd, int outFd) {
    if (isatty(inFd) == 0 || isatty(outFd) == 0 || tcgetattr(inFd, &saved) != 0) {
        return;
    }
    if (!openResizePipe()) {
        closeResizePipe();
        return;
    }
    played = saved;
    played.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN);
    played.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
    played.c_cc[VMIN] = 1;
    played.c_cc[VTIME] = 0;
    // Ctrl+C still interrupts (and ends the run cleanly); Ctrl+Z would stop the game with the
    // terminal left as it is here.
    played.c_cc[VSUSP] = _POSIX_VDISABLE;
    inputFd = inFd;
    outputFd = outFd;
    imagesWereShown = 0;
    installSignals();
    if (!takeOver()) {
        restoreSignals();
        closeResizePipe();
        return;
    }
    active_ = true;
}

TerminalMode::~TerminalMode() {
    if (active_) {
        giveBack();
        restoreSignals();
        closeResizePipe();
    }
}

int TerminalMode::resizeFd() const {
    return resizePipe[0];
}

void TerminalMode::drainResizes() const {
    char bytes[64];
    while (read(resizePipe[0], bytes, sizeof bytes) > 0) {
    }
}

void TerminalMode::imagesShown() {
    imagesWereShown = 1;
}

void TerminalMode::release() {
    if (active_) {
        giveBack();
        imagesWereShown = 0;
    }
}

void TerminalMode::takeBack() {
    if (active_) {
        takeOver();
    }
}

} // namespace ttt3d::terminal
