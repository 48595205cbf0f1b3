#include "platform/PlatformErrors.h"

#include "platform/Host.h"

#include <cstdio>

namespace ttt3d {

void PlatformErrors::raise(int errorNumber) const {
    if (handler_ != nullptr) {
        handler_(context_, errorNumber);
    }
    // No handler yet, or one that broke its promise: the program cannot go on either way.
    std::fprintf(stderr, "ttt3d: platform error %d\n", errorNumber);
    throw ProgramEnd{1};
}

} // namespace ttt3d
