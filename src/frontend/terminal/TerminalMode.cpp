#include "frontend/terminal/private/TerminalMode.h"

#include "frontend/system/FatalSignals.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace ttt3d::terminal {

namespace {

// The alternate screen, cleared; pasted text between marks.
constexpr char takeOverBytes[] = "\x1b[?1049h\x1b[?2004h\x1b[0m\x1b[2J\x1b[H";
// Colours off, marks off, cursor shown, the alternate screen left.
constexpr char giveBackBytes[] = "\x1b[0m\x1b[?2004l\x1b[?25h\x1b[?1049l";

// How long the giving back waits for a terminal that takes no output, at each try: a terminal
// that reads no more (its window frozen, its output stopped) must not hold the end.
constexpr int giveBackWaitMillis = 100;
constexpr int giveBackTries = 3;

// What the handlers need, set before they are installed.
int screenFd = -1;
volatile sig_atomic_t imagesWereShown = 0;
struct sigaction previousResize {};
std::array<int, 2> resizePipe = {-1, -1};

// Safe in a signal handler, and bounded: what a terminal that hung up or reads no more does
// not take is dropped.
void writeAll(const char* bytes, std::size_t size) {
    int tries = 0;
    while (size > 0 && tries < giveBackTries) {
        const ssize_t wrote = write(screenFd, bytes, size);
        if (wrote > 0) {
            bytes += wrote;
            size -= static_cast<std::size_t>(wrote);
            tries = 0;
            continue;
        }
        if (wrote == 0 || (errno != EINTR && errno != EAGAIN)) {
            return;
        }
        ++tries;
        pollfd writable{screenFd, POLLOUT, 0};
        poll(&writable, 1, giveBackWaitMillis);
    }
}

// A file description of the terminal's own, non-blocking, so that a terminal that reads no
// more holds no write of the game's; the one the program was given may be shared with the
// shell and is left as it is. -1 when the terminal cannot be opened again.
int openOwnOutput(int fd) {
    char name[256];
    if (ttyname_r(fd, name, sizeof name) != 0) {
        return -1;
    }
    return open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
}

// The screen as the player had it; safe in a signal handler.
void giveBackScreen() {
    if (imagesWereShown != 0) {
        writeAll(kittyDeleteImages, sizeof kittyDeleteImages - 1);
    }
    writeAll(giveBackBytes, sizeof giveBackBytes - 1);
}

void takeOverScreen() {
    writeAll(takeOverBytes, sizeof takeOverBytes - 1);
}

extern "C" void noteResize(int /*signal*/) {
    const int saved = errno;
    const char byte = 1;
    // A full pipe holds a note already.
    [[maybe_unused]] const ssize_t wrote = write(resizePipe[1], &byte, 1);
    errno = saved;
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

void installResizeSignal() {
    struct sigaction resize {};
    resize.sa_handler = &noteResize;
    sigemptyset(&resize.sa_mask);
    resize.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &resize, &previousResize);
}

void restoreResizeSignal() {
    sigaction(SIGWINCH, &previousResize, nullptr);
}

} // namespace

TerminalMode::TerminalMode(int inFd, int outFd) {
    if (isatty(inFd) == 0 || isatty(outFd) == 0) {
        return;
    }
    if (!openResizePipe()) {
        closeResizePipe();
        return;
    }
    ownOutput_ = openOwnOutput(outFd);
    screenFd = ownOutput_ >= 0 ? ownOutput_ : outFd;
    imagesWereShown = 0;
    installResizeSignal();
    if (!settings_.takeOver(inFd, frontend::TerminalInput::everyKey)) {
        restoreResizeSignal();
        closeResizePipe();
        closeOwnOutput();
        return;
    }
    frontend::setFatalHook(frontend::FatalStep::terminalScreen, &giveBackScreen);
    takeOverScreen();
    active_ = true;
}

TerminalMode::~TerminalMode() {
    if (active_) {
        frontend::setFatalHook(frontend::FatalStep::terminalScreen, nullptr);
        giveBackScreen();
        restoreResizeSignal();
        closeResizePipe();
        closeOwnOutput();
    }
}

void TerminalMode::closeOwnOutput() {
    if (ownOutput_ >= 0) {
        close(ownOutput_);
        ownOutput_ = -1;
    }
}

int TerminalMode::outputFd() const {
    return screenFd;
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
        giveBackScreen();
        settings_.release();
        imagesWereShown = 0;
    }
}

void TerminalMode::takeBack() {
    if (active_ && settings_.takeBack()) {
        takeOverScreen();
    }
}

} // namespace ttt3d::terminal
