/*
 * Turns SIGINT, SIGTERM and SIGHUP into state the program can poll or wait on. The constructor
 * blocks them and starts a thread that collects them with sigwait(), records the first, writes a
 * byte to a pipe and, while wakeable, pushes an SDL quit event. Construct it before other threads
 * start, so that they inherit the blocked mask.
 */
#include "frontend/window/private/StopSignals.h"

#include <SDL.h>

#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace ttt3d::window {

namespace {

std::atomic<int> stopReceived{0};

} // namespace

StopSignals::StopSignals() {
    stopReceived = 0;
    sigemptyset(&signals_);
    sigaddset(&signals_, SIGINT);
    sigaddset(&signals_, SIGTERM);
    sigaddset(&signals_, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &signals_, &previous_);
    int fds[2];
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
        wakeRead_ = fds[0];
        wakeWrite_ = fds[1];
    }
    watcher_ = std::thread([this] { watch(); });
}

StopSignals::~StopSignals() {
    // Set before the signal is sent, so that the watcher it wakes returns instead of recording a
    // stop.
    finishing_ = true;
    pthread_kill(watcher_.native_handle(), SIGTERM);
    watcher_.join();
    // One that came after the watcher left must not kill the process once unblocked: the
    // program is ending anyway.
    const timespec noWait{0, 0};
    while (sigtimedwait(&signals_, nullptr, &noWait) > 0) {
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    if (wakeRead_ >= 0) {
        close(wakeRead_);
        close(wakeWrite_);
    }
}

int StopSignals::received() {
    return stopReceived;
}

void StopSignals::watch() {
    for (;;) {
        int signal = 0;
        if (sigwait(&signals_, &signal) != 0 || finishing_) {
            return;
        }
        int none = 0;
        // Later signals leave the first in place. It is stored before the pipe is written, so a
        // woken reader finds it.
        stopReceived.compare_exchange_strong(none, signal);
        if (wakeWrite_ >= 0) {
            const char byte = 1;
            [[maybe_unused]] const ssize_t written = write(wakeWrite_, &byte, 1);
        }
        // Held through the push: once setWakeable(false) has returned, no further event is pushed.
        const std::lock_guard<std::mutex> lock(wakeLock_);
        if (wakeable_) {
            SDL_Event event{};
            event.type = SDL_QUIT;
            SDL_PushEvent(&event);
        }
    }
}

void StopSignals::setWakeable(bool wakeable) {
    const std::lock_guard<std::mutex> lock(wakeLock_);
    wakeable_ = wakeable;
}

void StopSignals::beforeExec() {
    // The signal mask survives exec, so the new program would otherwise start with the stop
    // signals blocked.
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

void StopSignals::afterFailedExec() {
    pthread_sigmask(SIG_BLOCK, &signals_, nullptr);
}

} // namespace ttt3d::window
