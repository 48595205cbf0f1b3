/*
 * Asks and changes the file system through plain POSIX calls, each function standing alone and
 * leaving the reason of a failure as errno's words or in errno itself where the caller is to have
 * it.
 */
#include "frontend/system/Folder.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ttt3d::frontend {

PathHolds whatPathHolds(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        return PathHolds::nothing;
    }
    return S_ISDIR(info.st_mode) ? PathHolds::folder : PathHolds::other;
}

bool makeFolder(const std::string& path, std::string& error) {
    if (mkdir(path.c_str(), 0777) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

bool canWriteIn(const std::string& path, std::string& error) {
    // Making an entry takes write and search permission on the folder together.
    if (access(path.c_str(), W_OK | X_OK) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

bool anyEntry(const std::string& path, const std::function<bool(const std::string&)>& matches,
              std::string& error) {
    DIR* folder = opendir(path.c_str());
    if (folder == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    bool found = false;
    // The names include "." and "..", so matches is asked about those too.
    while (const dirent* entry = readdir(folder)) {
        if (matches(entry->d_name)) {
            found = true;
            break;
        }
    }
    closedir(folder);
    return found;
}

std::FILE* createNewFile(const std::string& path) {
    // O_EXCL makes an existing name fail with EEXIST instead of being opened.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        return nullptr;
    }
    std::FILE* file = fdopen(fd, "wb");
    if (file == nullptr) {
        // close may change errno, and the caller is to see why fdopen failed.
        const int error = errno;
        ::close(fd);
        errno = error;
    }
    return file;
}

void removeFile(const std::string& path) {
    [[maybe_unused]] const int removed = unlink(path.c_str());
}

} // namespace ttt3d::frontend
