#include "frontend/system/Environment.h"

#include <cstdlib>

namespace ttt3d::frontend {

bool setEnvironment(const char* name, const char* value) {
    return std::getenv(name) == nullptr && _putenv_s(name, value) == 0;
}

// An empty value removes the variable.
void unsetEnvironment(const char* name) {
    _putenv_s(name, "");
}

} // namespace ttt3d::frontend
