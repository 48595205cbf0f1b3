#include "main/private/StandardFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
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
            std::fprintf(stderr, "ttt3d: cannot open /dev/null for descriptor %d: %s\n", fd,
                         std::strerror(errno));
            return false;
        }
    }
    return true;
}

} // namespace ttt3d
