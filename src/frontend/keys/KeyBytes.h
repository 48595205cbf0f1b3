// The keys-file format, one byte a key, in which --keys and the page's demo keys are read and
// --record writes (in every front end): LF or CR is Enter, BS or DEL is Backspace, the
// machine's printable bytes are typed, STX (Ctrl+B) asks for the readout, DC4 (Ctrl+T) for a
// hint, any other byte is skipped.
#pragma once

#include "machine/Host.h"

#include <array>
#include <cstddef>
#include <cstdio>
#include <string>
#include <utility>

namespace ttt3d::frontend {

// STX (Ctrl+B): the position readout's request, as F2 makes it.
inline constexpr int readoutByte = 2;
// DC4 (Ctrl+T): the hint's request, as F3 makes it.
inline constexpr int hintByte = 0x14;

// The key a byte 0..255 stands for; false for a byte that is skipped.
bool keyFromByte(int byte, machine::Key& key);
// The byte that stands for the key; a readout or a hint request is a key too (STX, DC4), kept
// in a recording so that its replay reads out as well. None stands for an untypable key, which
// is not recorded.
char keyByte(machine::Key key);

// Where the bytes come from.
class KeyBytes {
public:
    virtual ~KeyBytes() = default;
    // The next byte 0..255, or -1 once there are no more.
    virtual int next() = 0;
    // What nextWithin gives when no byte came within its wait.
    static constexpr int noByteYet = -2;
    // As next(), or noByteYet when no byte comes within `millis` milliseconds. Bytes that are
    // always at hand (a string) come at once.
    virtual int nextWithin(int /*millis*/) { return next(); }
};

class StringKeyBytes final : public KeyBytes {
public:
    explicit StringKeyBytes(std::string keys) : keys_(std::move(keys)) {}
    int next() override;

private:
    std::string keys_;
    std::size_t at_ = 0;
};

// The next key of the bytes, skipped bytes passed over; false once they have run out.
bool nextKey(KeyBytes& bytes, machine::Key& key);

} // namespace ttt3d::frontend
