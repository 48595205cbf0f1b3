/*
 * Sends descriptor 2 to NUL for the object's lifetime and puts the saved duplicate back at the
 * end.
 */
#include "frontend/system/QuietStandardError.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>

namespace ttt3d::frontend {

QuietStandardError::QuietStandardError() {
    std::fflush(stderr);
    saved_ = _dup(2);
    const int nul = _open("NUL", _O_WRONLY | _O_NOINHERIT);
    if (saved_ >= 0 && nul >= 0) {
        _dup2(nul, 2);
    }
    if (nul >= 0) {
        _close(nul);
    }
}

QuietStandardError::~QuietStandardError() {
    if (saved_ >= 0) {
        // Flushed while descriptor 2 is still NUL, or buffered chatter would appear.
        std::fflush(stderr);
        _dup2(saved_, 2);
        _close(saved_);
    }
}

} // namespace ttt3d::frontend
