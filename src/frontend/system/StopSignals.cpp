#include "frontend/system/StopSignals.h"

#include "frontend/system/FatalSignals.h"
#include "machine/Host.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <iterator>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace ttt3d::frontend {

namespace {

// Those a player or the system sends to end a program, and every other one whose default
// action ends the process without a fault: each ends the run as SIGTERM does, with its files
// complete and the terminal given back.
constexpr int stopSignals[] = {SIGINT,  SIGTERM,   SIGHUP,  SIGUSR1, SIGUSR2, SIGALRM,
                               SIGXCPU, SIGVTALRM, SIGPROF, SIGPWR,  SIGIO,   SIGSTKFLT};

std::atomic<int> stopReceived{0};
std::atomic<bool> filesFinished{false};

// A write that a stop signal cannot reach (a pipe whose reader reads no more) holds the run
// where no wait of its looks for the stop: after a stop the run has this long to finish its
// files by itself, then each of its writes is cut short (by interruptSignal) every tick, and
// after endAfter the process ends here, with what the crash handler's steps save.
constexpr std::int64_t interruptAfterNanos = 200'000'000;
constexpr std::int64_t endAfterNanos = 900'000'000;
constexpr long tickNanos = 50'000'000;
constexpr std::int64_t nanosPerSecond = 1'000'000'000;
// Ignored by default, and used by nothing of the run's: its handler does nothing but end the
// call it comes in.
constexpr int interruptSignal = SIGURG;

extern "C" void cutShort(int /*signal*/) {}

// The thread that made the catcher, which runs the program, and what the interrupt signal did
// before (one catcher at a time).
pthread_t runThread{};
struct sigaction previousInterrupt {};

std::int64_t monotonicNanos() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * nanosPerSecond + now.tv_nsec;
}

// What the signals did before the opening of the files took them (one catcher at a time).
struct sigaction previousActions[std::size(stopSignals)];

void endProcessOn(int signal) {
    _exit(machine::signalEndBase + signal);
}

} // namespace

void StopSignals::filesAreFinished() {
    filesFinished = true;
}

void interruptRun() {
    kill(getpid(), SIGINT);
}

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
    bool cuttingShort = false;
};

StopSignals::StopSignals(Wake wake) : system_(std::make_unique<System>()), wake_(wake) {
    runThread = pthread_self();
    stopReceived = 0;
    filesFinished = false;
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

void StopSignals::startWatching() {
    try {
        system_->watcher = std::thread([this] { watch(); });
        system_->watching = true;
    } catch (const std::system_error& e) {
        cannotCatch(e.what());
        giveBackSignals();
    }
}

void StopSignals::giveBackSignals() {
    pthread_sigmask(SIG_SETMASK, &system_->previous, nullptr);
    close(system_->wakeRead);
    close(system_->wakeWrite);
    system_->wakeRead = -1;
    system_->wakeWrite = -1;
    caught_ = false;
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
    if (system_->cuttingShort) {
        sigaction(interruptSignal, &previousInterrupt, nullptr);
    }
    giveBackSignals();
}

int StopSignals::received() {
    return stopReceived;
}

int StopSignals::wakeFd() const {
    return system_->wakeRead;
}

void StopSignals::watch() {
    std::int64_t stoppedAt = 0;
    for (;;) {
        int signal = 0;
        if (stopReceived == 0) {
            if (sigwait(&system_->signals, &signal) != 0) {
                return;
            }
            stoppedAt = monotonicNanos();
        } else {
            const timespec tick{0, tickNanos};
            signal = sigtimedwait(&system_->signals, nullptr, &tick);
        }
        if (system_->finishing) {
            return;
        }
        if (signal <= 0) {
            hurryRun(monotonicNanos() - stoppedAt);
            continue;
        }
        {
            const std::lock_guard<std::mutex> lock(system_->wakeLock);
            if (system_->onStop == OnStop::endProcess) {
                _exit(machine::signalEndBase + signal);
            }
            int none = 0;
            stopReceived.compare_exchange_strong(none, signal);
            if (system_->wakeable && wake_ != nullptr) {
                wake_();
            }
        }
        // Last, so that whoever sees the pipe readable sees the signal handled whole.
        // Non-blocking: a full pipe already wakes its reader.
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = write(system_->wakeWrite, &byte, 1);
    }
}

void StopSignals::hurryRun(std::int64_t sinceStop) {
    if (filesFinished || sinceStop < interruptAfterNanos) {
        return;
    }
    if (sinceStop >= endAfterNanos) {
        runFatalSteps();
        _exit(machine::signalEndBase + stopReceived);
    }
    if (!system_->cuttingShort) {
        struct sigaction action {};
        action.sa_handler = &cutShort;
        sigemptyset(&action.sa_mask);
        // Without SA_RESTART: the call it comes in fails with EINTR.
        sigaction(interruptSignal, &action, &previousInterrupt);
        system_->cuttingShort = true;
    }
    pthread_kill(runThread, interruptSignal);
}

void StopSignals::setWakeable(bool wakeable) {
    const std::lock_guard<std::mutex> lock(system_->wakeLock);
    if (wakeable && caught_ && !system_->watching) {
        startWatching();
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
