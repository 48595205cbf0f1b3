/*
 * Bytes and keys are turned into each other here, for reading keys and for recording them. Several
 * bytes can give one key but each key is written as one byte, so a recording may differ from the
 * bytes typed and still replay the same keys.
 */
#include "frontend/keys/KeyBytes.h"

#include "machine/Printable.h"

namespace ttt3d::frontend {

namespace {

constexpr int backspaceByte = 8;
constexpr int deleteByte = 127;

} // namespace

// When the result is false, `key` is left as it was.
bool keyFromByte(int byte, machine::Key& key) {
    if (byte == '\n' || byte == '\r') {
        key = {machine::KeyKind::enter, 0};
        return true;
    }
    if (byte == backspaceByte || byte == deleteByte) {
        key = {machine::KeyKind::backspace, 0};
        return true;
    }
    if (machine::printable(byte)) {
        key = {machine::KeyKind::character, static_cast<char>(byte)};
        return true;
    }
    if (byte == readoutByte) {
        key = {machine::KeyKind::request, 0, machine::Request::readout};
        return true;
    }
    if (byte == hintByte) {
        key = {machine::KeyKind::request, 0, machine::Request::hint};
        return true;
    }
    return false;
}

// CR comes back as LF and DEL as 8; 0 means that the key has no byte.
char keyByte(machine::Key key) {
    switch (key.kind) {
    case machine::KeyKind::enter:
        return '\n';
    case machine::KeyKind::backspace:
        return static_cast<char>(backspaceByte);
    case machine::KeyKind::request:
        if (key.request == machine::Request::hint) {
            return static_cast<char>(hintByte);
        }
        return key.request == machine::Request::readout ? static_cast<char>(readoutByte) : 0;
    case machine::KeyKind::untypable:
        return 0;
    case machine::KeyKind::character:
        break;
    }
    return key.character;
}

int StringKeyBytes::next() {
    if (at_ >= keys_.size()) {
        return -1;
    }
    // Without the cast a byte of 0xFF could come out as -1 where char is signed, and end the keys
    // early.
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
