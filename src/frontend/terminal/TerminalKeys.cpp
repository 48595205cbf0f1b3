#include "frontend/terminal/private/TerminalKeys.h"

#include "frontend/KeyBytes.h"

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
        request(machine::Request::readout);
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
        request(machine::Request::skipAhead);
    }
}

void TerminalKeys::key(unsigned char byte) {
    if (byte == quitByte && !pasting_) {
        request(machine::Request::quit);
        return;
    }
    machine::Key typed;
    if (!frontend::keyFromByte(byte, typed)) {
        return;
    }
    // Ctrl+B asks at once, as F2 does, not when the next question takes the keys.
    if (typed.kind == machine::KeyKind::request) {
        if (!pasting_) {
            request(typed.request);
        }
        return;
    }
    const int room = pasting_ ? frontend::pastedKeys : frontend::typeAheadKeys;
    if (count_ >= room) {
        return;
    }
    keys_[static_cast<std::size_t>((head_ + count_) % frontend::pastedKeys)] = typed;
    ++count_;
}

machine::Key TerminalKeys::pop() {
    const machine::Key key = keys_[static_cast<std::size_t>(head_)];
    head_ = (head_ + 1) % frontend::pastedKeys;
    --count_;
    return key;
}

void TerminalKeys::request(machine::Request request) {
    if (requestCount_ < requestRoom) {
        requests_[static_cast<std::size_t>(requestCount_++)] = request;
    }
}

machine::Request TerminalKeys::takeRequest() {
    if (requestCount_ == 0) {
        return machine::Request::none;
    }
    const machine::Request first = requests_[0];
    for (int i = 1; i < requestCount_; ++i) {
        requests_[static_cast<std::size_t>(i - 1)] = requests_[static_cast<std::size_t>(i)];
    }
    --requestCount_;
    return first;
}

bool TerminalKeys::takeAnyKey() {
    const bool any = anyKey_;
    anyKey_ = false;
    return any;
}

} // namespace ttt3d::terminal
