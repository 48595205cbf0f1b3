// Headless play on a terminal: the terminal's own echo and line editing are turned off for
// the run, so that each key reaches the game as it is typed (Backspace and type-ahead work as
// in the window) and what is typed shows once, in the transcript. The terminal is put back on
// every way out: the end, the keys running out, a stop signal, an error that unwinds, and a
// signal that kills the process (quit, abort, a fault).
#pragma once

#include "frontend/keys/EscapeSequences.h"
#include "frontend/keys/KeyBytes.h"
#include "frontend/system/TerminalRestore.h"

namespace ttt3d::headless {

class TerminalPlay {
public:
    // Takes over the terminal on `fd` when it is one; otherwise changes nothing.
    explicit TerminalPlay(int fd) : fd_(fd) {
        terminal_.takeOver(fd, frontend::TerminalInput::asTyped);
    }

    bool active() const { return terminal_.active(); }
    // Whether the terminal taken over hung up (it closed): its keys end as its SIGHUP ends the
    // run, whichever of the two comes first.
    bool hungUp() const;
    // The terminal as the player had it, for another program to take over; takeBack() if that
    // failed.
    void release() { terminal_.release(); }
    void takeBack() { terminal_.takeBack(); }

private:
    int fd_;
    frontend::TerminalRestore terminal_;
};

// The keys of a terminal without its line editing: Ctrl+D, which such a terminal passes on as
// a byte rather than as the end of its input, ends the keys; the escape sequences of arrows,
// function keys and the like, and a lone Escape (there is nothing to skip on virtual time),
// give no byte.
class TerminalKeyBytes final : public frontend::KeyBytes {
public:
    explicit TerminalKeyBytes(frontend::KeyBytes& inner) : inner_(inner) {}
    int next() override;

private:
    frontend::KeyBytes& inner_;
    frontend::EscapeDecoder decoder_;
    bool ended_ = false;
};

} // namespace ttt3d::headless
