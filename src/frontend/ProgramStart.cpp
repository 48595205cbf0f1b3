/*
 * Sorts the errno values of a failed start into machine errors, several causes sharing one; a
 * value not listed becomes deviceIoError.
 */
#include "frontend/ProgramStart.h"

#include "machine/MachineErrors.h"

#include <cerrno>

namespace ttt3d::frontend {

int programStartError(int errnoValue) {
    switch (errnoValue) {
    case ENOENT:
    case ENOTDIR:
        return machine::fileNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
        return machine::pathFileAccessError;
    // The file is open for writing somewhere, so it cannot be executed now.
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
