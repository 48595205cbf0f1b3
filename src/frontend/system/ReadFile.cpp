/*
 * Opens files for reading and sorts them, and standard input, into kinds by what fstat tells of
 * the descriptor already open, so that the kind belongs to the very file read.
 */
#include "frontend/system/ReadFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ttt3d::frontend {

namespace {

// Compares device numbers, not paths, so another node of the same device counts too.
bool isDevNull(const struct stat& info) {
    struct stat devNull {};
    return S_ISCHR(info.st_mode) && stat("/dev/null", &devNull) == 0 && S_ISCHR(devNull.st_mode) &&
           info.st_rdev == devNull.st_rdev;
}

ReadKind kindOf(int fd, const struct stat& info) {
    if (S_ISREG(info.st_mode) || S_ISFIFO(info.st_mode)) {
        return ReadKind::fileOrPipe;
    }
    if (isatty(fd) != 0) {
        return ReadKind::terminal;
    }
    return isDevNull(info) ? ReadKind::nullDevice : ReadKind::other;
}

} // namespace

const char* const terminalWord = "terminal";

std::FILE* openToRead(const std::string& path, ReadKind& kind, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    // errno is taken before the close below, which may overwrite it.
    if (fd < 0 || fstat(fd, &info) != 0) {
        error = std::strerror(errno);
        if (fd >= 0) {
            ::close(fd);
        }
        return nullptr;
    }
    kind = kindOf(fd, info);
    // On success the stream owns the descriptor and fclose closes it; on failure it is still ours
    // to close, and `kind` is already set.
    std::FILE* file = fdopen(fd, "rb");
    if (file == nullptr) {
        error = std::strerror(errno);
        ::close(fd);
    }
    return file;
}

std::FILE* standardInputFile() {
    return stdin;
}

bool standardInputKind(ReadKind& kind, std::string& error) {
    struct stat info {};
    if (fstat(STDIN_FILENO, &info) != 0) {
        error = std::strerror(errno);
        return false;
    }
    kind = kindOf(STDIN_FILENO, info);
    return true;
}

void closeReadFile(std::FILE* file) {
    std::fclose(file);
}

} // namespace ttt3d::frontend
