/*
 * Finds the running program's folder by reading the kernel's link to its file.
 */
#include "frontend/system/ProgramFolder.h"

#include <climits>
#include <unistd.h>

namespace ttt3d::frontend {

std::string programFolder() {
    char path[PATH_MAX];
    const ssize_t length = readlink(runningProgramLink, path, sizeof path);
    // A full buffer may hold a cut name, so it counts as failure.
    if (length <= 0 || length >= static_cast<ssize_t>(sizeof path)) {
        return {};
    }
    const std::string program(path, static_cast<std::size_t>(length));
    return program.substr(0, program.rfind('/') + 1);
}

} // namespace ttt3d::frontend
