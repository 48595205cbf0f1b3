/*
 * Turns stop signals into a number and a byte in a pipe, which ordinary code can read and poll.
 * The state is file-wide because a signal handler is given no object. The pipe exists before the
 * handler is installed, and the old handlers return before it closes, so the handler cannot write
 * to a descriptor closed here.
 */
#include "frontend/headless/private/StopSignal.h"

#include <array>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace ttt3d::headless {

namespace {

constexpr std::array<int, 3> stopSignals = {SIGINT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t receivedSignal = 0;
int wakeRead = -1;
int wakeWrite = -1;
std::array<struct sigaction, stopSignals.size()> previous{};

extern "C" void noteStop(int signal) {
    // The first signal wins: SIGINT followed by SIGTERM still reads as SIGINT.
    if (receivedSignal == 0) {
        receivedSignal = signal;
    }
    const char byte = 1;
    // Non-blocking: a full pipe already wakes the reader.
    [[maybe_unused]] const ssize_t written = write(wakeWrite, &byte, 1);
}

} // namespace

StopSignal::StopSignal() {
    receivedSignal = 0;
    int fds[2];
    // If this fails, both ends stay -1 and received() still reports signals.
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
        wakeRead = fds[0];
        wakeWrite = fds[1];
    }
    struct sigaction action {};
    action.sa_handler = &noteStop;
    sigemptyset(&action.sa_mask);
    // Restarted, so that a write under way is neither cut short nor reported as failed.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < stopSignals.size(); ++i) {
        sigaction(stopSignals[i], &action, &previous[i]);
    }
}

StopSignal::~StopSignal() {
    for (std::size_t i = 0; i < stopSignals.size(); ++i) {
        sigaction(stopSignals[i], &previous[i], nullptr);
    }
    if (wakeRead >= 0) {
        close(wakeRead);
        close(wakeWrite);
    }
    wakeRead = -1;
    wakeWrite = -1;
}

int StopSignal::received() {
    return receivedSignal;
}

int StopSignal::wakeFd() {
    return wakeRead;
}

} // namespace ttt3d::headless
