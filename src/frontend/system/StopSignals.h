// SIGINT, SIGTERM and SIGHUP end a run cleanly at any moment: the front end ends the program
// at its next wait (ProgramEnd{128 + the signal's number}), so every file is made complete on
// the way out. A thread of the catcher's own takes the signals, which stay blocked in every
// other thread: no call of the program or of a library is cut short by one, and no wait has to
// look for them on a timer, as the thread wakes the waits. While the front end opens its files
// a stop signal ends the process itself (setOnStop).
#pragma once

#include "machine/ExitStatus.h"
#include "machine/Host.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace ttt3d::frontend {

// Ctrl+\, which a terminal taken over passes on as this byte rather than as SIGQUIT: the run
// takes it as Ctrl+C (interruptRun).
inline constexpr int quitKeyByte = 0x1C;

// Ends the run as Ctrl+C does: the process sends itself SIGINT, which the catcher takes.
void interruptRun();

class StopSignals {
public:
    // Called on the catcher's thread after each stop signal while the catcher is wakeable, and
    // never while setWakeable runs: for a wait that the wake pipe does not reach.
    using Wake = void (*)();

    // Blocks the signals in the calling thread, and so in every thread started after it. One
    // object at a time. When the signals cannot be caught it says so in one line on standard
    // error and leaves them alone: the run goes on, and a stop signal ends it at once. The
    // catcher's thread starts at the first setWakeable(true); a signal that comes before waits
    // for it (or ends the process, while the files open).
    explicit StopSignals(Wake wake = nullptr);
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
    // Gives the calling thread back the signal mask it had; a stop signal that comes while the
    // object ends is dropped, as the run is ending anyway.
    ~StopSignals();

    // The number of the first stop signal that the latest catcher took; 0 while it took none,
    // and before there is any.
    static int received();
    // Ends the program (ProgramEnd{signalEndBase + the signal's number}) once a stop signal
    // came: the check of every front end's waits.
    static void throwIfStopped() {
        if (const int signal = received(); signal != 0) {
            throw machine::ProgramEnd{machine::signalEndBase + signal};
        }
    }
    // Readable once a stop signal arrived and was handled, received() set and the wake
    // function returned (-1 when the signals are not caught): poll it beside a key source.
    int wakeFd() const;
    // Whether the wake function may be called (false at first): the front end's event queue is
    // up to take what it sends. The first true starts the catcher's thread: a window library
    // starts faster in a process that has no second thread yet, as the C library then locks
    // no stream it reads and the kernel flushes no other core's address cache at an unmapping.
    // When the thread cannot start, it says so in one line and leaves the signals alone.
    void setWakeable(bool wakeable);

    // What a stop signal does. noteAndWake (at first): as above. endProcess: the process ends
    // at once with status 128 + the signal's number (at the call, for one that came before):
    // for the front end's opening of its files, before anything is written to them, as the
    // open of a pipe that waits for its other end is a wait that nothing else can end. The
    // files opened by then stay as they are. Before the catcher's thread starts, the calling
    // thread itself takes the signals meanwhile, by a handler.
    enum class OnStop { noteAndWake, endProcess };
    void setOnStop(OnStop onStop);
    // The run's files are finished: from here on a stop waits for the run to end by itself.
    // Until then, a run that a write holds (a pipe or a terminal that reads no more) past a
    // stop has its writes cut short (EINTR) from 200 ms after it, and ends here at 900 ms,
    // after the steps of the crash handler (FatalSignals): a stop ends a run within a second.
    static void filesAreFinished();
    // Another program is about to replace this one: it starts with the signal mask the catcher
    // found.
    void beforeExec();
    void afterFailedExec();

private:
    // The one line of a catcher that cannot catch, on every system: each gives only `why`.
    static void cannotCatch(std::string_view why);
    bool start();
    void startWatching();
    void giveBackSignals();
    void watch();
    void hurryRun(std::int64_t sinceStop);

    // What only the system's side of the catcher holds (signal sets, its thread): each
    // system's own, in its file.
    struct System;
    std::unique_ptr<System> system_;
    Wake wake_;
    bool caught_ = false;
};

} // namespace ttt3d::frontend
