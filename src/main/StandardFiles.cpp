/*
 * Gives each standard descriptor found closed at the start /dev/null in its place, so that a file
 * opened later cannot land on 0, 1 or 2 and mix with standard input or output. The exit status
 * passes through unchanged here.
 */
#include "main/private/StandardFiles.h"

#include "frontend/system/ErrorLine.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace ttt3d {

int showFailureUnseen(int status) {
    return status;
}

bool openClosedStandardFiles() {
    constexpr int standardFiles[] = {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO};
    for (const int fd : standardFiles) {
        if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) {
            continue;
        }
        // The lowest free descriptor: the ones below are open by now.
        const int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened < 0) {
            frontend::sayError("cannot open /dev/null for descriptor " + std::to_string(fd) + ": " +
                               std::strerror(errno));
            return false;
        }
    }
    return true;
}

} // namespace ttt3d
