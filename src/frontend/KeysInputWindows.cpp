#include "frontend/FrontEnd.h"

#include "frontend/WideText.h"
#include "frontend/private/StandardInputKeys.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace ttt3d::frontend {

namespace {

// Whether a handle's kind reads as keys: a file or a pipe, and for standard input a console
// (a player typing) or the NUL device (no keys) besides. A folder cannot be opened as a file.
enum class KeysSource { named, standardInput };

bool readsAsKeys(HANDLE handle, KeysSource source) {
    switch (GetFileType(handle)) {
    case FILE_TYPE_DISK:
    case FILE_TYPE_PIPE:
        return true;
    case FILE_TYPE_CHAR:
        return source == KeysSource::standardInput;
    default:
        return false;
    }
}

} // namespace

// A pipe may still be in its reader's read (FileKeyBytesWindows.cpp), which a close would wait
// for: it is closed with the process, which ends with the run.
KeysInput::~KeysInput() {
    if (file_ != nullptr && file_ != stdin &&
        GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file_)))) == FILE_TYPE_DISK) {
        std::fclose(file_);
    }
}

bool KeysInput::open(const std::string& path, UnnamedKeys unnamed) {
    if (keysFromStandardInput(path, unnamed)) {
        const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
        if (input == nullptr || input == INVALID_HANDLE_VALUE ||
            !readsAsKeys(input, KeysSource::standardInput)) {
            std::fputs("ttt3d: cannot read the keys from standard input: not a regular file, a "
                       "pipe or a console\n",
                       stderr);
            return false;
        }
        file_ = stdin;
    } else if (!path.empty()) {
        const HANDLE handle =
            CreateFileW(wideText(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        std::string reason;
        int fd = -1;
        if (handle == INVALID_HANDLE_VALUE) {
            reason = systemErrorText(GetLastError());
        } else if (!readsAsKeys(handle, KeysSource::named)) {
            reason = "not a regular file or a pipe";
            CloseHandle(handle);
        } else if ((fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle),
                                         _O_RDONLY | _O_BINARY)) < 0) {
            reason = "cannot take its handle";
            CloseHandle(handle);
        } else if ((file_ = _fdopen(fd, "rb")) == nullptr) {
            reason = "cannot take its handle";
            _close(fd);
        }
        if (!reason.empty()) {
            std::fprintf(stderr, "ttt3d: cannot read the keys %s: %s\n", path.c_str(),
                         reason.c_str());
            return false;
        }
    }
    bytes_ = FileKeyBytes(file_);
    return true;
}

} // namespace ttt3d::frontend
