/*
 * Reserves a file name by creating it empty, where _O_EXCL makes a taken name fail with EEXIST.
 * Paths go through wideText, since the calls used here take wide characters.
 */
#include "frontend/window/private/NewFile.h"

#include "frontend/WideText.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace ttt3d::window {

int claimNewFile(const std::string& path) {
    const int fd =
        _wopen(frontend::wideText(path).c_str(),
               _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
    if (fd < 0) {
        return errno;
    }
    _close(fd);
    return 0;
}

void removeFile(const std::string& path) {
    DeleteFileW(frontend::wideText(path).c_str());
}

} // namespace ttt3d::window
