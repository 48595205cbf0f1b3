#include "frontend/terminal/private/TerminalKeys.h"

#include "frontend/keys/KeyBytes.h"

namespace ttt3d::terminal {

namespace {

constexpr unsigned char quitByte = 0x11; // Ctrl+Q

} // namespace

void TerminalKeys::take(unsigned char byte) {
    anyKey_ = true;
    const frontend::DecodedInput decoded = decoder_.feed(byte);
    switch (decoded.kind) {
    case frontend::Decoded::nothing:
        return;
    case frontend::Decoded::byte:
        key(decoded.byte);
        return;
    case frontend::Decoded::escape:
        skip();
        return;
    case frontend::Decoded::escapeThenByte:
        skip();
        key(decoded.byte);
        return;
    case frontend::Decoded::pasteBegins:
        pasting_ = true;
        return;
    case frontend::Decoded::pasteEnds:
        pasting_ = false;
        return;
    case frontend::Decoded::readout:
        requests_.push(machine::Request::readout);
        return;
    }
}

void TerminalKeys::expire() {
    if (decoder_.expire() == frontend::Decoded::escape) {
        skip();
    }
}

void TerminalKeys::skip() {
    // An Escape in pasted text is a character that cannot be typed, as in the window.
    if (!pasting_) {
        requests_.push(machine::Request::skipAhead);
    }
}

void TerminalKeys::key(unsigned char byte) {
    if (byte == quitByte && !pasting_) {
        requests_.push(machine::Request::quit);
        return;
    }
    machine::Key typed;
    if (!frontend::keyFromByte(byte, typed)) {
        return;
    }
    // Ctrl+B asks at once, as F2 does, not when the next question takes the keys.
    if (typed.kind == machine::KeyKind::request) {
        if (!pasting_) {
            requests_.push(typed.request);
        }
        return;
    }
    if (pasting_) {
        keys_.pasted(typed);
    } else {
        keys_.typed(typed);
    }
}

bool TerminalKeys::takeAnyKey() {
    const bool any = anyKey_;
    anyKey_ = false;
    return any;
}

} // namespace ttt3d::terminal
