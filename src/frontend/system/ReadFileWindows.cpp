/*
 * Opens files through the Win32 call and wraps the handle first in a C descriptor, then in a
 * stream, each taking over ownership from the one before. The kind comes from the handle's type,
 * for opened files and standard input alike.
 */
#include "frontend/system/ReadFile.h"

#include "frontend/system/WideText.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace ttt3d::frontend {

namespace {

// A console and the NUL device are both character devices, which the system does not tell
// apart: either reads as a player typing.
ReadKind kindOf(HANDLE handle) {
    switch (GetFileType(handle)) {
    case FILE_TYPE_DISK:
    case FILE_TYPE_PIPE:
        return ReadKind::fileOrPipe;
    case FILE_TYPE_CHAR:
        return ReadKind::terminal;
    default:
        return ReadKind::other;
    }
}

constexpr const char* noHandle = "cannot take its handle";

} // namespace

const char* const terminalWord = "console";

std::FILE* openToRead(const std::string& path, ReadKind& kind, std::string& error) {
    // Null security attributes keep the handle from being inherited by a started program. Others
    // may read and write the file meanwhile, but not delete or rename it.
    const HANDLE handle =
        CreateFileW(wideText(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = systemErrorText(GetLastError());
        return nullptr;
    }
    kind = kindOf(handle);
    // From success on, the descriptor owns the handle: a failure here needs CloseHandle, a later
    // one only _close, which closes both.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        error = noHandle;
        CloseHandle(handle);
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, "rb");
    if (file == nullptr) {
        error = noHandle;
        _close(fd);
    }
    return file;
}

std::FILE* standardInputFile() {
    return stdin;
}

bool standardInputKind(ReadKind& kind, std::string& /*error*/) {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    // A process without a standard input has a null handle here, which counts as `other` rather
    // than as an error.
    kind = input == nullptr || input == INVALID_HANDLE_VALUE ? ReadKind::other : kindOf(input);
    return true;
}

void closeReadFile(std::FILE* file) {
    if (GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)))) == FILE_TYPE_DISK) {
        std::fclose(file);
    }
}

} // namespace ttt3d::frontend
