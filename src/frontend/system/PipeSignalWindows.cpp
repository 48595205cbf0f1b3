#include "frontend/system/PipeSignal.h"

#include <cerrno>
#include <windows.h>

namespace ttt3d::frontend {

// The C library tells a write to a pipe whose reader went away only as EINVAL; the system's
// own error says what it was.
int lastError() {
    const DWORD systemError = GetLastError();
    if (errno == EINVAL && (systemError == ERROR_NO_DATA || systemError == ERROR_BROKEN_PIPE ||
                            systemError == ERROR_PIPE_NOT_CONNECTED)) {
        return EPIPE;
    }
    return errno != 0 ? errno : EIO;
}

// Windows has no signal for a pipe whose reader went away, nor for a file too large: the write
// fails, and lastError gives EPIPE for the pipe.
void catchWriteSignals() {}

} // namespace ttt3d::frontend
