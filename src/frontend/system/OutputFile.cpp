/*
 * Opens a named file directly but puts standard output's stream on a duplicated descriptor, so
 * that closing it closes only the duplicate.
 */
#include "frontend/system/OutputFile.h"

#include <fcntl.h>
#include <unistd.h>

namespace ttt3d::frontend {

std::FILE* openOutputFile(const std::string& path) {
    if (path == standardOutputPath) {
        const int copy = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
        std::FILE* file = copy < 0 ? nullptr : fdopen(copy, "wb");
        // A failed fdopen leaves the copy open, with no stream to close it.
        if (file == nullptr && copy >= 0) {
            close(copy);
        }
        return file;
    }
    return std::fopen(path.c_str(), "wbe");
}

} // namespace ttt3d::frontend
