#include "main/private/StandardFiles.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace ttt3d {

namespace {

constexpr DWORD standardHandles[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};

} // namespace

bool openClosedStandardFiles() {
    // Every file the program opens passes bytes through unchanged too, as on POSIX.
    _fmode = _O_BINARY;
    std::FILE* const files[] = {stdin, stdout, stderr};
    for (int fd = 0; fd < 3; ++fd) {
        const HANDLE handle = GetStdHandle(standardHandles[fd]);
        if ((handle == nullptr || handle == INVALID_HANDLE_VALUE || _get_osfhandle(fd) < 0) &&
            std::freopen("NUL", fd == 0 ? "rb" : "wb", files[fd]) == nullptr) {
            std::fprintf(stderr, "ttt3d: cannot open NUL for standard file %d\n", fd);
            return false;
        }
        if (_setmode(fd, _O_BINARY) < 0) {
            std::fprintf(stderr, "ttt3d: cannot write standard file %d unchanged\n", fd);
            return false;
        }
    }
    return true;
}

} // namespace ttt3d
