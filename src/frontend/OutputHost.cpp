#include "frontend/OutputHost.h"

#include <cstdio>

namespace ttt3d::frontend {

int OutputHost::startFailed(const StartFailure& failure) {
    if (!failure.line.empty()) {
        std::fprintf(stderr, "ttt3d: %s\n", failure.line.c_str());
    }
    if (failure.exitStatus != 0) {
        startFailureStatus_ = failure.exitStatus;
    }
    return failure.error;
}

} // namespace ttt3d::frontend
