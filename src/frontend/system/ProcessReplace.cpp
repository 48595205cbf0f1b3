#include "frontend/system/ProcessReplace.h"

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
    if (!plainFileName(fileName, "/") || fileName.size() + 3 > sizeof path) {
        return false;
    }
    path[0] = '.';
    path[1] = '/';
    std::memcpy(path + 2, fileName.data(), fileName.size());
    path[fileName.size() + 2] = '\0';
    return true;
}

} // namespace

int checkProgram(std::string_view fileName) {
    char path[PATH_MAX];
    if (!localPath(fileName, path)) {
        return machine::badFileName;
    }
    struct stat info {};
    if (stat(path, &info) != 0) {
        return programStartError(errno);
    }
    if (S_ISDIR(info.st_mode)) {
        return machine::pathFileAccessError;
    }
    if (access(path, X_OK) != 0) {
        return programStartError(errno);
    }
    return 0;
}

int replaceProcess(std::string_view fileName) {
    char path[PATH_MAX];
    if (!localPath(fileName, path)) {
        return machine::badFileName;
    }
    char* const arguments[] = {path + 2, nullptr};
    execv(path, arguments);
    return programStartError(errno);
}

} // namespace ttt3d::frontend
