/*
 * Appends one byte to a stream for each typable key and flushes it at Enter, so that whole lines
 * reach the file as they are typed. A null file_ means never opened or already finished, and makes
 * the other calls do nothing. After the first failure under Output::keys no more keys are written,
 * but finish still closes the stream.
 */
#include "frontend/files/KeysRecording.h"

#include "frontend/keys/KeyBytes.h"
#include "frontend/system/OutputFile.h"
#include "frontend/system/OutputStream.h"
#include "frontend/system/PipeSignal.h"

namespace ttt3d::frontend {

KeysRecording::~KeysRecording() {
    if (file_ != nullptr) {
        closeStream(file_);
    }
}

bool KeysRecording::open(const std::string& path, std::string& error) {
    name_ = "the keys to " + (path == standardOutputPath ? "standard output" : path);
    file_ = openOutputFile(path);
    if (file_ == nullptr) {
        error = "cannot write " + name_ + ": " + errorText(lastError());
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
    const char byte = keyByte(key);
    if (!writeBytes(file_, std::string_view(&byte, 1)) ||
        (key.kind == machine::KeyKind::enter && !flushStream(file_))) {
        fail(lastError());
    }
}

void KeysRecording::makeComplete() {
    if (file_ != nullptr && !failures_.failed(Output::keys) && !flushStream(file_)) {
        fail(lastError());
    }
}

void KeysRecording::finish() {
    if (file_ == nullptr) {
        return;
    }
    // After an earlier failure the flush is skipped and counts as done.
    const bool flushed = failures_.failed(Output::keys) || flushStream(file_);
    // Taken before closeStream, which may change errno, so that a failed flush is reported with
    // its own cause.
    const int error = lastError();
    if (!closeStream(file_) || !flushed) {
        fail(flushed ? lastError() : error);
    }
    file_ = nullptr;
}

} // namespace ttt3d::frontend
