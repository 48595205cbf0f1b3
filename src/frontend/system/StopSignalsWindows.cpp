#include "frontend/system/StopSignals.h"

#include "frontend/system/StopEvent.h"
#include "frontend/system/WideText.h"
#include "machine/Host.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <windows.h>

// The console's stop events take the place of the signals: Ctrl+C and Ctrl+Break count as
// SIGINT, closing the console as SIGHUP, logging off and shutting down as SIGTERM, so that a
// run ends with the same statuses as on POSIX. The system calls the handler on a thread of its
// own; after a close, logoff or shutdown it ends the process once the handler returns, so the
// handler waits there until the run has finished its files (the catcher's end) and ends the
// process itself with the run's status. A wait for keys on the console or a pipe wakes on the
// stop event (StopEvent.h).

namespace ttt3d::frontend {

namespace {

constexpr int hangUp = 1;
constexpr int interrupt = 2;
constexpr int terminate = 15;
// Within the five seconds the system gives a handler after a close before it ends the process.
constexpr DWORD finishWaitMillis = 4500;

std::atomic<int> stopReceived{0};

// What the handler needs of the one catcher there is at a time, under `lock`.
std::mutex lock;
bool catching = false;
StopSignals::Wake wakeCall = nullptr;
bool wakeable = false;
StopSignals::OnStop onStop = StopSignals::OnStop::noteAndWake;
bool programRunning = false;
HANDLE finished = nullptr;
HANDLE stopped = nullptr;

int signalOf(DWORD event) {
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        return interrupt;
    case CTRL_CLOSE_EVENT:
        return hangUp;
    default:
        return terminate;
    }
}

BOOL WINAPI onConsoleEvent(DWORD event) {
    const int signal = signalOf(event);
    {
        const std::lock_guard<std::mutex> held(lock);
        if (!catching) {
            return FALSE;
        }
        if (programRunning) {
            // The program started in this one's place has the console and takes the event.
            return TRUE;
        }
        if (onStop == StopSignals::OnStop::endProcess) {
            ExitProcess(static_cast<UINT>(machine::signalEndBase + signal));
        }
        int none = 0;
        stopReceived.compare_exchange_strong(none, signal);
        if (wakeable && wakeCall != nullptr) {
            wakeCall();
        }
    }
    // Last, so that whoever sees the event set sees the stop handled whole.
    SetEvent(stopped);
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) {
        return TRUE;
    }
    WaitForSingleObject(finished, finishWaitMillis);
    ExitProcess(static_cast<UINT>(machine::signalEndBase + stopReceived));
}

} // namespace

// A console's control events need no state of the catcher's own: they are the process's.
struct StopSignals::System {};

StopSignals::StopSignals(Wake wake) : system_(std::make_unique<System>()), wake_(wake) {
    stopReceived = 0;
    caught_ = start();
}

bool StopSignals::start() {
    const HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    const HANDLE stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (done == nullptr || stop == nullptr) {
        cannotCatch(systemErrorText(GetLastError()));
        return false;
    }
    {
        const std::lock_guard<std::mutex> held(lock);
        catching = true;
        wakeCall = wake_;
        wakeable = false;
        onStop = OnStop::noteAndWake;
        programRunning = false;
        finished = done;
        stopped = stop;
    }
    if (!SetConsoleCtrlHandler(&onConsoleEvent, TRUE)) {
        const DWORD code = GetLastError();
        const std::lock_guard<std::mutex> held(lock);
        catching = false;
        cannotCatch(systemErrorText(code));
        return false;
    }
    return true;
}

// The events stay open: a handler or a wait for keys may still be waiting on them.
StopSignals::~StopSignals() {
    if (!caught_) {
        return;
    }
    {
        const std::lock_guard<std::mutex> held(lock);
        catching = false;
    }
    // A close that came meanwhile ends the process now, with the files complete.
    SetEvent(finished);
    SetConsoleCtrlHandler(&onConsoleEvent, FALSE);
}

void* stopEvent() {
    const std::lock_guard<std::mutex> held(lock);
    return catching ? stopped : nullptr;
}

// No write of the run's is cut short on Windows: nothing to hurry.
void StopSignals::filesAreFinished() {}

int StopSignals::received() {
    return stopReceived;
}

void StopSignals::watch() {}

int StopSignals::wakeFd() const {
    return -1;
}

void StopSignals::setWakeable(bool canWake) {
    const std::lock_guard<std::mutex> held(lock);
    wakeable = canWake;
}

void StopSignals::setOnStop(OnStop next) {
    const std::lock_guard<std::mutex> held(lock);
    if (next == OnStop::endProcess && stopReceived != 0) {
        ExitProcess(static_cast<UINT>(machine::signalEndBase + stopReceived));
    }
    onStop = next;
}

void StopSignals::beforeExec() {
    const std::lock_guard<std::mutex> held(lock);
    programRunning = true;
}

void StopSignals::afterFailedExec() {
    const std::lock_guard<std::mutex> held(lock);
    programRunning = false;
}

} // namespace ttt3d::frontend
