/*
 * Translates between raw bytes and keys, and reads the bytes from a file or a string, with -1 as
 * the end mark that nextKey stops at.
 */
#include "platform/KeyBytes.h"

namespace ttt3d {

namespace {

constexpr int backspaceByte = 8;
constexpr int deleteByte = 127;

} // namespace

bool keyFromByte(int byte, Key& key) {
    if (byte == '\n' || byte == '\r') {
        key = {KeyKind::enter, 0};
        return true;
    }
    if (byte == backspaceByte || byte == deleteByte) {
        key = {KeyKind::backspace, 0};
        return true;
    }
    if (byte >= ' ' && byte <= '~') {
        key = {KeyKind::character, static_cast<char>(byte)};
        return true;
    }
    return false;
}

char keyByte(Key key) {
    switch (key.kind) {
    case KeyKind::enter:
        return '\n';
    case KeyKind::backspace:
        return static_cast<char>(backspaceByte);
    case KeyKind::character:
    case KeyKind::request:
        break;
    }
    // A request ends up here as well and gives back whatever character it carries.
    return key.character;
}

int FileKeyBytes::next() {
    const int c = std::fgetc(file_);
    return c == EOF ? -1 : c;
}

int StringKeyBytes::next() {
    if (at_ >= keys_.size()) {
        return -1;
    }
    // Through unsigned char a byte such as 0xE9 arrives as 233; as a negative value it would look
    // like the end of the keys.
    return static_cast<unsigned char>(keys_[at_++]);
}

bool nextKey(KeyBytes& bytes, Key& key) {
    for (int byte = bytes.next(); byte >= 0; byte = bytes.next()) {
        if (keyFromByte(byte, key)) {
            return true;
        }
    }
    return false;
}

} // namespace ttt3d
