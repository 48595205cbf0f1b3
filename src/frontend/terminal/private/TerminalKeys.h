// The terminal's bytes as the game's keys and the player's requests: a lone Escape skips
// ahead, Ctrl+Q quits, the escape sequences of other keys type nothing, pasted text is typed
// whole, and every other byte is a key as a keys file reads it. Keys wait in the type-ahead
// buffer. Plain computation over the bytes and the decision that an Escape's wait ran out.
#pragma once

#include "frontend/keys/EscapeSequences.h"
#include "frontend/keys/KeyQueue.h"
#include "frontend/keys/RequestQueue.h"
#include "machine/Host.h"

namespace ttt3d::terminal {

class TerminalKeys {
public:
    void take(unsigned char byte);
    // Whether an Escape waits for the rest of a sequence: after frontend::escapeSequenceWait
    // without a byte, expire() decides it.
    bool waiting() const { return decoder_.waiting(); }
    void expire();

    frontend::KeyQueue& keys() { return keys_; }
    frontend::RequestQueue& requests() { return requests_; }
    // Whether any key came (a request or a sequence too) since the last call.
    bool takeAnyKey();

private:
    void key(unsigned char byte);
    void skip();

    frontend::EscapeDecoder decoder_;
    bool pasting_ = false;
    bool anyKey_ = false;
    frontend::KeyQueue keys_;
    frontend::RequestQueue requests_;
};

} // namespace ttt3d::terminal
