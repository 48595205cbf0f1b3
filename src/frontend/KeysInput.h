// The keys file of a run (--keys), or standard input, as a front end reads it.
#pragma once

#include "frontend/keys/KeyBytes.h"
#include "frontend/system/FileKeyBytes.h"

#include <cstdio>
#include <string>

namespace ttt3d::frontend {

// What an empty keys-file name means to a front end.
enum class UnnamedKeys { standardInput, none };

// The keys file of a run, open while the run lasts: "-" is standard input. Closes what it
// opened.
class KeysInput {
public:
    KeysInput() = default;
    KeysInput(const KeysInput&) = delete;
    KeysInput& operator=(const KeysInput&) = delete;
    ~KeysInput();

    // False, after one line on standard error, when the file cannot be read or is neither a
    // regular file nor a pipe; standard input may also be a terminal or /dev/null (no keys).
    // Opening a pipe waits for its writer.
    bool open(const std::string& path, UnnamedKeys unnamed);
    // Once `fd` is readable, a wait for the next key ends as the end of the keys would.
    void wakeOn(int fd) { bytes_.wakeOn(fd); }
    // The keys; null when there are none.
    KeyBytes* bytes() { return file_ != nullptr ? &bytes_ : nullptr; }

private:
    std::FILE* file_ = nullptr;
    FileKeyBytes bytes_{nullptr};
};

} // namespace ttt3d::frontend
