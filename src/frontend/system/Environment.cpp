/*
 * Pairs setenv() with a getenv() check, because setenv() without overwriting also reports success
 * for a variable already there.
 */
#include "frontend/system/Environment.h"

#include <cstdlib>

namespace ttt3d::frontend {

bool setEnvironment(const char* name, const char* value) {
    return std::getenv(name) == nullptr && setenv(name, value, 0) == 0;
}

void unsetEnvironment(const char* name) {
    unsetenv(name);
}

} // namespace ttt3d::frontend
