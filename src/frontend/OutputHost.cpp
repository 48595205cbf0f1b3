/*
 * Says the line of a failed start, keeps its nonzero status for endStatus and returns the machine
 * error.
 */
#include "frontend/OutputHost.h"

#include "frontend/system/ErrorLine.h"

namespace ttt3d::frontend {

int OutputHost::startFailed(const StartFailure& failure) {
    if (!failure.line.empty()) {
        sayError(failure.line);
    }
    if (failure.exitStatus != 0) {
        startFailureStatus_ = failure.exitStatus;
    }
    return failure.error;
}

} // namespace ttt3d::frontend
