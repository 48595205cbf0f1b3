// A terminal's input taken over for a run and given back as the player had it on every way
// out: the end, an error that unwinds, a stop signal (the run ends through its waits), and a
// signal that kills the process (quit, abort, a fault), whose handler gives it back before the
// process dies.
#pragma once

namespace ttt3d::frontend {

// What the run turns off of the terminal's own handling of the keys. Ctrl+C stays a signal
// (it ends the run cleanly); Ctrl+Z is off, as it would stop the run with the terminal left
// taken over; Ctrl+\ is off as a signal and reaches the run as its byte.
enum class TerminalInput {
    // Echo and line editing: each key reaches the program as it is typed and shows only as
    // the program shows it.
    asTyped,
    // Those, and the terminal's own keys besides (flow control, the next key taken as it
    // stands), so that Ctrl+Q, Ctrl+S and Ctrl+V reach the program too.
    everyKey,
};

// One object at a time in a process: the signals' handler reaches its terminal through state
// of the process.
class TerminalRestore {
public:
    TerminalRestore() = default;
    TerminalRestore(const TerminalRestore&) = delete;
    TerminalRestore& operator=(const TerminalRestore&) = delete;
    // Gives the terminal back, and the signals their handlers of before, when taken over.
    ~TerminalRestore();

    // Takes over the terminal on `fd` as `input` says, and the first step of the fatal
    // signals' handler (FatalSignals), which gives the settings back. False, and the terminal
    // and the signals left as they are, when `fd` is no terminal or the terminal refuses.
    bool takeOver(int fd, TerminalInput input);
    bool active() const { return active_; }
    // The terminal as the player had it, for another program to take over; takeBack() when
    // that failed, false when the terminal refuses the run's settings again.
    void release();
    bool takeBack();

private:
    bool active_ = false;
};

} // namespace ttt3d::frontend
