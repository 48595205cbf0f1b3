#include "frontend/ProgramStart.h"

#include "machine/MachineErrors.h"

#include <cerrno>

namespace ttt3d::frontend {

int startInPlace(std::string_view fileName, StopSignals* signals,
                 const std::function<void()>& release, const std::function<void()>& takeBack) {
    const int found = checkProgram(fileName);
    if (found != 0) {
        return found;
    }
    release();
    if (signals != nullptr) {
        signals->beforeExec();
    }
    const int failure = replaceProcess(fileName);
    if (signals != nullptr) {
        signals->afterFailedExec();
    }
    takeBack();
    return failure;
}

bool plainFileName(std::string_view fileName, std::string_view separators) {
    return !fileName.empty() && fileName.find_first_of(separators) == std::string_view::npos &&
           fileName.find('\0') == std::string_view::npos && fileName != "." && fileName != "..";
}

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

} // namespace ttt3d::frontend
