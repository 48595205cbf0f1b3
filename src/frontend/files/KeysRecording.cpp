#include "frontend/files/KeysRecording.h"

#include "frontend/keys/KeyBytes.h"
#include "frontend/system/OutputFile.h"
#include "frontend/system/PipeSignal.h"

#include <cerrno>
#include <cstring>

namespace ttt3d::frontend {

KeysRecording::~KeysRecording() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

bool KeysRecording::open(const std::string& path, std::string& error) {
    name_ = "the keys to " + (path == standardOutputPath ? "standard output" : path);
    file_ = openOutputFile(path);
    if (file_ == nullptr) {
        error = "cannot write " + name_ + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

void KeysRecording::fail(int errnoValue) {
    failures_.report(Output::keys, name_, errnoValue);
}

void KeysRecording::keyRead(machine::Key key) {
    // An untypable key has no byte in the format; it typed nothing and only beeped.
    if (file_ == nullptr || failures_.failed(Output::keys) ||
        key.kind == machine::KeyKind::untypable) {
        return;
    }
    if (std::fputc(keyByte(key), file_) == EOF ||
        (key.kind == machine::KeyKind::enter && std::fflush(file_) != 0)) {
        fail(lastError());
    }
}

void KeysRecording::makeComplete() {
    if (file_ != nullptr && !failures_.failed(Output::keys) && std::fflush(file_) != 0) {
        fail(lastError());
    }
}

void KeysRecording::finish() {
    if (file_ == nullptr) {
        return;
    }
    const bool flushed = failures_.failed(Output::keys) || std::fflush(file_) == 0;
    const int error = lastError();
    if (std::fclose(file_) != 0 || !flushed) {
        fail(flushed ? lastError() : error);
    }
    file_ = nullptr;
}

} // namespace ttt3d::frontend
