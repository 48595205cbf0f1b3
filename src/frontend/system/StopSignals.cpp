#include "frontend/system/StopSignals.h"

#include "machine/Host.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <iterator>
#include <mutex>
#include <pthread.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace ttt3d::frontend {

namespace {

constexpr int stopSignals[] = {SIGINT, SIGTERM, SIGHUP};

std::atomic<int> stopReceived{0};

// What the signals did before the opening of the files took them (one catcher at a time).
struct sigaction previousActions[std::size(stopSignals)];

void endProcessOn(int signal) {
    _exit(machine::signalEndBase + signal);
}

void cannotCatch(const char* why) {
    std::fprintf(stderr, "ttt3d: cannot catch the stop signals (%s); they end the run at once\n",
                 why);
}

} // namespace

struct StopSignals::System {
    sigset_t signals{};
    sigset_t previous{};
    bool watching = false;
    bool endingHere = false;
    std::mutex wakeLock;
    bool wakeable = false;
    OnStop onStop = OnStop::noteAndWake;
    std::atomic<bool> finishing{false};
    int wakeRead = -1;
    int wakeWrite = -1;
    std::thread watcher;

    void startWatching(Wake wake, bool& caught);
    void giveBackSignals(bool& caught);
    void watch(Wake wake);
};

StopSignals::StopSignals(Wake wake) : system_(std::make_unique<System>()), wake_(wake) {
    stopReceived = 0;
    sigemptyset(&system_->signals);
    for (const int signal : stopSignals) {
        sigaddset(&system_->signals, signal);
    }
    caught_ = start();
}

bool StopSignals::start() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        cannotCatch(std::strerror(errno));
        return false;
    }
    const int blocked = pthread_sigmask(SIG_BLOCK, &system_->signals, &system_->previous);
    if (blocked != 0) {
        close(fds[0]);
        close(fds[1]);
        cannotCatch(std::strerror(blocked));
        return false;
    }
    system_->wakeRead = fds[0];
    system_->wakeWrite = fds[1];
    return true;
}

void StopSignals::System::startWatching(Wake wake, bool& caught) {
    try {
        watcher = std::thread([this, wake] { watch(wake); });
        watching = true;
    } catch (const std::system_error& e) {
        cannotCatch(e.what());
        giveBackSignals(caught);
    }
}

void StopSignals::System::giveBackSignals(bool& caught) {
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    close(wakeRead);
    close(wakeWrite);
    wakeRead = -1;
    wakeWrite = -1;
    caught = false;
}

StopSignals::~StopSignals() {
    if (!caught_) {
        return;
    }
    setOnStop(OnStop::noteAndWake);
    if (system_->watching) {
        system_->finishing = true;
        pthread_kill(system_->watcher.native_handle(), SIGTERM);
        system_->watcher.join();
    }
    // One that came after the watcher left, or that no watcher took, must not kill the process
    // once unblocked.
    const timespec noWait{0, 0};
    while (sigtimedwait(&system_->signals, nullptr, &noWait) > 0) {
    }
    system_->giveBackSignals(caught_);
}

int StopSignals::received() {
    return stopReceived;
}

int StopSignals::wakeFd() const {
    return system_->wakeRead;
}

void StopSignals::System::watch(Wake wake) {
    for (;;) {
        int signal = 0;
        if (sigwait(&signals, &signal) != 0 || finishing) {
            return;
        }
        {
            const std::lock_guard<std::mutex> lock(wakeLock);
            if (onStop == OnStop::endProcess) {
                _exit(machine::signalEndBase + signal);
            }
            int none = 0;
            stopReceived.compare_exchange_strong(none, signal);
            if (wakeable && wake != nullptr) {
                wake();
            }
        }
        // Last, so that whoever sees the pipe readable sees the signal handled whole.
        // Non-blocking: a full pipe already wakes its reader.
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = write(wakeWrite, &byte, 1);
    }
}

void StopSignals::setWakeable(bool wakeable) {
    const std::lock_guard<std::mutex> lock(system_->wakeLock);
    if (wakeable && caught_ && !system_->watching) {
        system_->startWatching(wake_, caught_);
    }
    system_->wakeable = wakeable;
}

void StopSignals::setOnStop(OnStop onStop) {
    const std::lock_guard<std::mutex> lock(system_->wakeLock);
    if (onStop == OnStop::endProcess && stopReceived != 0) {
        _exit(machine::signalEndBase + stopReceived);
    }
    system_->onStop = onStop;
    if (!caught_ || system_->watching) {
        return;
    }
    // Without the watcher this thread takes them, by a handler that may run at any point of
    // the opening: _exit is safe there.
    if (onStop == OnStop::endProcess && !system_->endingHere) {
        struct sigaction action {};
        action.sa_handler = &endProcessOn;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < std::size(stopSignals); ++i) {
            sigaction(stopSignals[i], &action, &previousActions[i]);
        }
        pthread_sigmask(SIG_UNBLOCK, &system_->signals, nullptr);
        system_->endingHere = true;
    } else if (onStop == OnStop::noteAndWake && system_->endingHere) {
        pthread_sigmask(SIG_BLOCK, &system_->signals, nullptr);
        for (std::size_t i = 0; i < std::size(stopSignals); ++i) {
            sigaction(stopSignals[i], &previousActions[i], nullptr);
        }
        system_->endingHere = false;
    }
}

void StopSignals::beforeExec() {
    if (caught_) {
        pthread_sigmask(SIG_SETMASK, &system_->previous, nullptr);
    }
}

void StopSignals::afterFailedExec() {
    if (caught_) {
        pthread_sigmask(SIG_BLOCK, &system_->signals, nullptr);
    }
}

} // namespace ttt3d::frontend
