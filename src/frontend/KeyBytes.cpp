/*
 * Turns input bytes into the machine's keys and back, and takes those bytes from a file descriptor
 * or a string. nextKey pulls bytes through next() and keyFromByte until one makes a key, so bytes
 * without a meaning are skipped. A source answers -1 once it has no more to give.
 */
#include "frontend/KeyBytes.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace ttt3d::frontend {

namespace {

constexpr int backspaceByte = 8;
constexpr int deleteByte = 127;

} // namespace

bool keyFromByte(int byte, machine::Key& key) {
    if (byte == '\n' || byte == '\r') {
        key = {machine::KeyKind::enter, 0};
        return true;
    }
    if (byte == backspaceByte || byte == deleteByte) {
        key = {machine::KeyKind::backspace, 0};
        return true;
    }
    if (byte >= ' ' && byte <= '~') {
        key = {machine::KeyKind::character, static_cast<char>(byte)};
        return true;
    }
    if (byte == readoutByte) {
        key = {machine::KeyKind::request, 0, machine::Request::readout};
        return true;
    }
    return false;
}

// Not an exact inverse of keyFromByte: '\r' comes back as '\n' and 127 as 8. Zero stands for a key
// that has no byte.
char keyByte(machine::Key key) {
    switch (key.kind) {
    case machine::KeyKind::enter:
        return '\n';
    case machine::KeyKind::backspace:
        return static_cast<char>(backspaceByte);
    case machine::KeyKind::request:
        return key.request == machine::Request::readout ? static_cast<char>(readoutByte) : 0;
    case machine::KeyKind::untypable:
        return 0;
    case machine::KeyKind::character:
        break;
    }
    return key.character;
}

FileKeyBytes::FileKeyBytes(std::FILE* file) : fd_(file != nullptr ? fileno(file) : -1) {}

int FileKeyBytes::next() {
    return take(-1);
}

int FileKeyBytes::nextWithin(int millis) {
    return take(millis);
}

// Buffered bytes are served first; poll runs only when at_ has caught up with size_. A millis of
// -1 waits without limit, and each retry waits the full time again.
int FileKeyBytes::take(int millis) {
    while (at_ == size_) {
        if (fd_ < 0) {
            return -1;
        }
        pollfd waits[2] = {{fd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        const int ready = poll(waits, wakeFd_ >= 0 ? 2 : 1, millis);
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            return -1;
        }
        if (ready == 0) {
            return noByteYet;
        }
        // Checked before the input, so a wake ends the keys even when unread bytes are waiting.
        if (wakeFd_ >= 0 && waits[1].revents != 0) {
            return -1;
        }
        const ssize_t count = read(fd_, buffer_.data(), buffer_.size());
        if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        if (count <= 0) {
            return -1;
        }
        at_ = 0;
        size_ = static_cast<std::size_t>(count);
    }
    return buffer_[at_++];
}

int StringKeyBytes::next() {
    if (at_ >= keys_.size()) {
        return -1;
    }
    // Without the cast a byte above 127 could turn negative and look like the end.
    return static_cast<unsigned char>(keys_[at_++]);
}

bool nextKey(KeyBytes& bytes, machine::Key& key) {
    for (int byte = bytes.next(); byte >= 0; byte = bytes.next()) {
        if (keyFromByte(byte, key)) {
            return true;
        }
    }
    return false;
}

} // namespace ttt3d::frontend
