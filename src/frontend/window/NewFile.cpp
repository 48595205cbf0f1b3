/*
 * Reserves a file name by creating it empty: O_EXCL makes a taken name fail with EEXIST, and
 * claimNewFile returns 0 or the errno.
 */
#include "frontend/window/private/NewFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace ttt3d::window {

int claimNewFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        return errno;
    }
    ::close(fd);
    return 0;
}

void removeFile(const std::string& path) {
    ::unlink(path.c_str());
}

} // namespace ttt3d::window
