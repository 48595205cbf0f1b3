#include "platform/headless/HeadlessHost.h"

#include "platform/ProgramStart.h"

namespace ttt3d {

int FileKeyBytes::next() {
    const int c = std::fgetc(file_);
    return c == EOF ? -1 : c;
}

int StringKeyBytes::next() {
    if (at_ >= keys_.size()) {
        return -1;
    }
    return static_cast<unsigned char>(keys_[at_++]);
}

bool nextKey(KeyBytes& bytes, Key& key) {
    for (;;) {
        const int c = bytes.next();
        if (c < 0) {
            return false;
        }
        if (c == '\n' || c == '\r') {
            key = {KeyKind::enter, 0};
            return true;
        }
        if (c == 8 || c == 127) {
            key = {KeyKind::backspace, 0};
            return true;
        }
        if (c >= 32 && c <= 126) {
            key = {KeyKind::character, static_cast<char>(c)};
            return true;
        }
    }
}

void HeadlessHost::waitUntil(Micros deadline) {
    if (deadline > now_) {
        now_ = deadline;
    }
}

Key HeadlessHost::readKey() {
    Key key;
    if (nextKey(keys_, key)) {
        return key;
    }
    outputs_.dump();
    outputs_.finish(now_);
    std::fputs("ttt3d: the keys ran out while the program was waiting for input\n", stderr);
    throw ProgramEnd{keysRanOutStatus};
}

void HeadlessHost::sound(Micros start, Micros length, int hertz) {
    outputs_.sound(start, length, hertz);
}

void HeadlessHost::silence(Micros from) {
    outputs_.silence(from);
}

void HeadlessHost::programEnding(int /*status*/) {
    outputs_.dump();
    outputs_.finish(now_);
}

int HeadlessHost::startProgram(std::string_view fileName) {
    const int found = checkProgram(fileName);
    if (found != 0) {
        return found;
    }
    outputs_.dump();
    outputs_.makeComplete();
    return replaceProcess(fileName);
}

} // namespace ttt3d
