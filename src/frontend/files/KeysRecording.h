// Every key the program reads, in the keys-file format (--record), so that the run can be
// played again from it.
#pragma once

#include "frontend/files/WriteFailures.h"
#include "machine/Host.h"

#include <cstdio>
#include <string>

namespace ttt3d::frontend {

class KeysRecording {
public:
    explicit KeysRecording(WriteFailures& failures) : failures_(failures) {}
    KeysRecording(const KeysRecording&) = delete;
    KeysRecording& operator=(const KeysRecording&) = delete;
    ~KeysRecording();

    // False, with `error` saying why, when the file cannot be made.
    bool open(const std::string& path, std::string& error);

    // The program read this key: into the file, which is made complete at each Enter.
    void keyRead(machine::Key key);

    // The file complete as it stands; recording may go on.
    void makeComplete();
    // The file closed.
    void finish();

private:
    void fail(int errnoValue);

    WriteFailures& failures_;
    std::FILE* file_ = nullptr;
    std::string name_;
};

} // namespace ttt3d::frontend
