/*
 * Checks whether a file of the current folder can be started and, in a separate call, puts it in
 * this process's place with execv. Both calls build the same "./" path through localPath and turn
 * errno values into machine errors through programStartError. checkProgram only looks, so it can
 * run while everything is still open; replaceProcess comes after it and relies on its findings
 * when it words a failure.
 */
#include "frontend/system/ProcessReplace.h"

#include "machine/ExitStatus.h"
#include "machine/MachineErrors.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace ttt3d::frontend {

namespace {

// The machine error for an errno value of a failed start.
int programStartError(int errnoValue) {
    switch (errnoValue) {
    case ENOENT:
    case ENOTDIR:
        return machine::fileNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
        return machine::pathFileAccessError;
    case ETXTBSY:
        return machine::permissionDenied;
    case EIO:
        return machine::diskMediaError;
    case ENOEXEC:
    case E2BIG:
        return machine::badFileMode;
    default:
        return machine::deviceIoError;
    }
}

// "./" + name, so that the file is looked for here and nowhere else.
bool localPath(std::string_view fileName, char (&path)[PATH_MAX]) {
    // The 3 are "./" and the closing NUL: with a PATH_MAX of 4096 a name of 4093 characters still
    // fits.
    if (!plainFileName(fileName, "/") || fileName.size() + 3 > sizeof path) {
        return false;
    }
    path[0] = '.';
    path[1] = '/';
    std::memcpy(path + 2, fileName.data(), fileName.size());
    path[fileName.size() + 2] = '\0';
    return true;
}

StartFailure cannotStart(std::string_view fileName, int error, std::string_view reason) {
    return {error, machine::programNotStartedStatus,
            std::string(fileName) + " cannot be started: " + std::string(reason)};
}

bool trusted(uid_t owner) {
    constexpr uid_t root = 0;
    return owner == geteuid() || owner == root;
}

// No one but the user and root can put a file into the current folder or take one out.
bool folderWritableByNoOneElse() {
    struct stat folder {};
    // Mode 0755 passes and 0775 does not; the sticky bit makes no difference, so 1777 fails too. A
    // folder that stat cannot tell of counts as writable by others.
    return stat(".", &folder) == 0 && trusted(folder.st_uid) &&
           (folder.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

StartFailure checkProgram(std::string_view fileName) {
    char path[PATH_MAX];
    if (!localPath(fileName, path)) {
        return cannotStart(fileName, machine::badFileName, "it is not a plain file name");
    }
    struct stat info {};
    if (stat(path, &info) != 0) {
        // A missing file carries status 0 and no line, unlike the failures from cannotStart.
        if (errno == ENOENT || errno == ENOTDIR) {
            return {machine::fileNotFound, 0, {}};
        }
        return cannotStart(fileName, programStartError(errno), std::strerror(errno));
    }
    if (S_ISDIR(info.st_mode)) {
        return cannotStart(fileName, machine::pathFileAccessError, "it is a folder");
    }
    if (!S_ISREG(info.st_mode)) {
        return cannotStart(fileName, machine::pathFileAccessError, "it is not a regular file");
    }
    // One of the two is enough: the user's own file starts even from a shared folder, and another
    // user's file starts from a folder that only the user or root can write.
    if (!trusted(info.st_uid) && !folderWritableByNoOneElse()) {
        return {machine::fileNotFound, 0,
                std::string(fileName) + " is not started: user " + std::to_string(info.st_uid) +
                    " owns it, in a folder that others can write"};
    }
    if (access(path, X_OK) != 0) {
        if (errno == EACCES) {
            return cannotStart(fileName, machine::pathFileAccessError,
                               "it has no execute permission");
        }
        return cannotStart(fileName, programStartError(errno), std::strerror(errno));
    }
    return {};
}

StartFailure replaceProcess(std::string_view fileName) {
    char path[PATH_MAX];
    if (!localPath(fileName, path)) {
        return cannotStart(fileName, machine::badFileName, "it is not a plain file name");
    }
    // The program sees its name without the "./": for ./GAME, argument 0 is GAME.
    char* const arguments[] = {path + 2, nullptr};
    execv(path, arguments);
    // Kept before the strings below are built, as that may change errno.
    const int failure = errno;
    switch (failure) {
    case ENOEXEC:
        return cannotStart(fileName, machine::badFileMode,
                           "it is no program this system runs (neither an executable of this "
                           "machine nor a script whose first line begins with #!)");
    // checkProgram has found the file by now, so ENOENT is read here as a script's missing
    // interpreter.
    case ENOENT:
        return cannotStart(fileName, machine::fileNotFound,
                           "the interpreter its first line names is not there");
    default:
        return cannotStart(fileName, programStartError(failure), std::strerror(failure));
    }
}

} // namespace ttt3d::frontend
