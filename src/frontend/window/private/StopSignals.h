// SIGINT, SIGTERM and SIGHUP end the window's program cleanly at any moment: files complete,
// window and sound device released, status 128 + the signal's number. A thread of their own takes
// them and wakes the event wait, so no wait has to look for them on a timer.
#pragma once

#include <atomic>
#include <csignal>
#include <mutex>
#include <thread>

namespace ttt3d::window {

class StopSignals {
public:
    // Blocks the signals in the calling thread, and so in every thread started after it.
    StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
    ~StopSignals();

    // The number of the first stop signal that arrived, 0 while none did.
    static int received();
    // Readable once a stop signal arrived: for a wait that is not the event wait (keys from a
    // pipe).
    int wakeFd() const { return wakeRead_; }
    // Whether the window library's event queue is up to take the wake-up event.
    void setWakeable(bool wakeable);
    // Another program is about to replace this one: it gets the signals as they were.
    void beforeExec();
    void afterFailedExec();

private:
    void watch();

    sigset_t signals_{};
    sigset_t previous_{};
    std::mutex wakeLock_;
    bool wakeable_ = false;
    std::atomic<bool> finishing_{false};
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::thread watcher_;
};

} // namespace ttt3d::window
