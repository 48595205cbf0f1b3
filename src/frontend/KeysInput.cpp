#include "frontend/FrontEnd.h"

#include "frontend/private/StandardInputKeys.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ttt3d::frontend {

namespace {

// A folder or a device would read as no keys at all, or as endless ones.
constexpr const char* notFileOrPipe = "not a regular file or a pipe";

bool isDevNull(const struct stat& info) {
    struct stat devNull {};
    return S_ISCHR(info.st_mode) && stat("/dev/null", &devNull) == 0 && S_ISCHR(devNull.st_mode) &&
           info.st_rdev == devNull.st_rdev;
}

// Why standard input cannot be the keys; null when it can. As for a keys file, with a
// terminal (a player typing) and /dev/null (no keys: a standard input closed at start is
// opened on it) besides.
const char* standardInputProblem() {
    struct stat info {};
    if (fstat(STDIN_FILENO, &info) != 0) {
        return std::strerror(errno);
    }
    if (S_ISREG(info.st_mode) || S_ISFIFO(info.st_mode) || isatty(STDIN_FILENO) != 0 ||
        isDevNull(info)) {
        return nullptr;
    }
    return "not a regular file, a pipe or a terminal";
}

} // namespace

KeysInput::~KeysInput() {
    if (file_ != nullptr && file_ != stdin) {
        std::fclose(file_);
    }
}

bool KeysInput::open(const std::string& path, UnnamedKeys unnamed) {
    if (keysFromStandardInput(path, unnamed)) {
        if (const char* reason = standardInputProblem()) {
            std::fprintf(stderr, "ttt3d: cannot read the keys from standard input: %s\n", reason);
            return false;
        }
        file_ = stdin;
    } else if (!path.empty()) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat info {};
        const char* reason = nullptr;
        if (fd < 0 || fstat(fd, &info) != 0) {
            reason = std::strerror(errno);
        } else if (!S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode)) {
            reason = notFileOrPipe;
        } else if ((file_ = fdopen(fd, "rb")) == nullptr) {
            reason = std::strerror(errno);
        }
        if (reason != nullptr) {
            if (fd >= 0) {
                ::close(fd);
            }
            std::fprintf(stderr, "ttt3d: cannot read the keys %s: %s\n", path.c_str(), reason);
            return false;
        }
    }
    bytes_ = FileKeyBytes(file_);
    return true;
}

} // namespace ttt3d::frontend
