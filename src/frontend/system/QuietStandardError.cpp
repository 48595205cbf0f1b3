/*
 * Points descriptor 2 at the null device while the object lives, then restores it from a
 * duplicate.
 */
#include "frontend/system/QuietStandardError.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace ttt3d::frontend {

QuietStandardError::QuietStandardError() {
    // Text buffered before the switch must still reach the real standard error.
    std::fflush(stderr);
    saved_ = ::dup(2);
    const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && devNull >= 0) {
        ::dup2(devNull, 2);
    }
    if (devNull >= 0) {
        ::close(devNull);
    }
}

QuietStandardError::~QuietStandardError() {
    if (saved_ >= 0) {
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
    }
}

} // namespace ttt3d::frontend
