// The terminal taken over for the game: its echo, line editing and flow control off (Ctrl+Q
// and Ctrl+S reach the game), Ctrl+Z off, Ctrl+C still a signal; the alternate screen, pasted
// text marked. Given back as the player had it on every way out: the end, an error that
// unwinds, a stop signal (the run ends through its waits), and a signal that kills the
// process (quit, abort, a fault), whose handler puts the terminal back before the process
// dies; and before another program starts in this one's place.
#pragma once

#include "frontend/system/TerminalRestore.h"

namespace ttt3d::terminal {

// The kitty protocol's deletion of every image shown.
inline constexpr char kittyDeleteImages[] = "\x1b_Ga=d\x1b\\";

class TerminalMode {
public:
    // Takes over the terminal on `inFd`, showing on `outFd`; active() false when it is none
    // or will not be taken (the terminal then stays untouched).
    TerminalMode(int inFd, int outFd);
    TerminalMode(const TerminalMode&) = delete;
    TerminalMode& operator=(const TerminalMode&) = delete;
    ~TerminalMode();

    bool active() const { return active_; }
    // Where the game's output goes: a non-blocking file description of the terminal's own
    // where it can be opened again, else `outFd` itself.
    int outputFd() const;
    // Readable after the terminal changed its size (SIGWINCH); drain() empties it.
    int resizeFd() const;
    void drainResizes() const;
    // Images of the kitty protocol were shown: giving the terminal back deletes them.
    void imagesShown();

    // The terminal as the player had it, for another program to take over; takeBack() when
    // that failed.
    void release();
    void takeBack();

private:
    void closeOwnOutput();

    // Given back after the screen, as the destructor's body runs first.
    frontend::TerminalRestore settings_;
    int ownOutput_ = -1;
    bool active_ = false;
};

} // namespace ttt3d::terminal
