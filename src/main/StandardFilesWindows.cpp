#include "main/private/StandardFiles.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

// The program is of the GUI subsystem, so that a double-click opens the window without a
// console window. Started from a console, it has none of its own: the standard files that the
// parent did not hand over (redirected) are its parent's console, once it is attached to it,
// which also brings that console's Ctrl+C. Without a console they are NUL.

namespace ttt3d {

namespace {

constexpr DWORD standardHandles[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};

bool handedOver(int fd) {
    const HANDLE handle = GetStdHandle(standardHandles[fd]);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && _get_osfhandle(fd) >= 0;
}

} // namespace

bool openClosedStandardFiles() {
    // Every file the program opens passes bytes through unchanged too, as on POSIX.
    _fmode = _O_BINARY;
    std::FILE* const files[] = {stdin, stdout, stderr};
    bool missing[3] = {};
    bool anyMissing = false;
    for (int fd = 0; fd < 3; ++fd) {
        missing[fd] = !handedOver(fd);
        anyMissing = anyMissing || missing[fd];
    }
    const bool console = anyMissing && AttachConsole(ATTACH_PARENT_PROCESS);
    for (int fd = 0; fd < 3; ++fd) {
        const char* device = console ? (fd == 0 ? "CONIN$" : "CONOUT$") : "NUL";
        if (missing[fd] && std::freopen(device, fd == 0 ? "rb" : "wb", files[fd]) == nullptr) {
            if (fd != 2) {
                std::fprintf(stderr, "ttt3d: cannot open %s for standard file %d\n", device, fd);
            }
            return false;
        }
        if (_setmode(_fileno(files[fd]), _O_BINARY) < 0) {
            std::fprintf(stderr, "ttt3d: cannot write standard file %d unchanged\n", fd);
            return false;
        }
    }
    return true;
}

} // namespace ttt3d
