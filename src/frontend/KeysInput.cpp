#include "frontend/KeysInput.h"

#include "frontend/private/StandardInputKeys.h"
#include "frontend/system/ErrorLine.h"
#include "frontend/system/ReadFile.h"

namespace ttt3d::frontend {

namespace {

// A folder or a device would read as no keys at all, or as endless ones.
constexpr const char* notFileOrPipe = "not a regular file or a pipe";

} // namespace

KeysInput::~KeysInput() {
    if (file_ != nullptr && file_ != standardInputFile()) {
        closeReadFile(file_);
    }
}

bool KeysInput::open(const std::string& path, UnnamedKeys unnamed) {
    if (keysFromStandardInput(path, unnamed)) {
        // As for a keys file, with a terminal (a player typing) and the null device (no keys:
        // a standard input closed at start is opened on it) besides.
        ReadKind kind = ReadKind::other;
        std::string reason;
        if (standardInputKind(kind, reason) && kind == ReadKind::other) {
            reason = std::string("not a regular file, a pipe or a ") + terminalWord;
        }
        if (!reason.empty()) {
            sayError("cannot read the keys from standard input: " + reason);
            return false;
        }
        file_ = standardInputFile();
    } else if (!path.empty()) {
        ReadKind kind = ReadKind::other;
        std::string reason;
        std::FILE* file = openToRead(path, kind, reason);
        if (file != nullptr && kind != ReadKind::fileOrPipe) {
            closeReadFile(file);
            file = nullptr;
            reason = notFileOrPipe;
        }
        if (file == nullptr) {
            sayError("cannot read the keys " + path + ": " + reason);
            return false;
        }
        file_ = file;
    }
    bytes_ = FileKeyBytes(file_);
    return true;
}

} // namespace ttt3d::frontend
