/*
 * Readies the dump folder and creates and removes single files through POSIX calls.
 * prepareDumpFolder makes the folder if needed, checks that it can be written and read and holds
 * no dumps, and returns an empty string, or else the reason it cannot be used.
 */
#include "frontend/private/DumpFolder.h"

#include "frontend/ScreenDumps.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ttt3d::frontend {

namespace {

// Sets errnoValue only when the folder cannot be opened, so the caller has to start it at 0.
bool holdsDumps(const std::string& dir, int& errnoValue) {
    DIR* folder = opendir(dir.c_str());
    if (folder == nullptr) {
        errnoValue = errno;
        return false;
    }
    bool found = false;
    while (const dirent* entry = readdir(folder)) {
        if (isDumpFileName(entry->d_name)) {
            found = true;
            break;
        }
    }
    closedir(folder);
    return found;
}

} // namespace

std::string prepareDumpFolder(const std::string& dir) {
    struct stat info {};
    // mkdir makes only the last part of the path, so a missing parent folder ends here.
    if (stat(dir.c_str(), &info) != 0 && mkdir(dir.c_str(), 0777) != 0) {
        return "cannot make the dump folder " + dir + ": " + std::strerror(errno);
    }
    if (stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return "the dump folder " + dir + " is not a folder";
    }
    // Found out here rather than at the first dump, after a game played for nothing.
    if (access(dir.c_str(), W_OK | X_OK) != 0) {
        return "cannot write in the dump folder " + dir + ": " + std::strerror(errno);
    }
    int readError = 0;
    if (holdsDumps(dir, readError)) {
        return "the dump folder " + dir +
               " already holds dumps (numbered .txt or .png files); name an empty one";
    }
    if (readError != 0) {
        return "cannot read the dump folder " + dir + ": " + std::strerror(readError);
    }
    return {};
}

std::FILE* createNewFile(const std::string& path) {
    // O_EXCL makes the call fail on a name already there, so no existing file is overwritten.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        return nullptr;
    }
    std::FILE* file = fdopen(fd, "wb");
    if (file == nullptr) {
        // close may change errno, so fdopen's reason is put back afterwards for the caller.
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
