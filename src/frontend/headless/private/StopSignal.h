// SIGINT, SIGTERM and SIGHUP end a headless run cleanly: the handler only notes the signal
// and wakes whoever waits for keys through a pipe, and the host ends the program at its next
// wait (ProgramEnd{128 + the signal's number}), so every file is made complete on the way out.
#pragma once

namespace ttt3d::headless {

class StopSignal {
public:
    // Catches the three signals for the object's life. One object at a time.
    StopSignal();
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;
    // The signals are handled as before again.
    ~StopSignal();

    // The number of the first stop signal that came, 0 while none did (also without an
    // object).
    static int received();
    // Readable once a stop signal came (-1 without an object): poll it beside a key source.
    static int wakeFd();
};

} // namespace ttt3d::headless
