// Which keys-file name stands for standard input, as the keys' open and the path clash check
// both read it.
#pragma once

#include "frontend/KeysInput.h"

#include <string>

namespace ttt3d::frontend {

inline bool keysFromStandardInput(const std::string& path, UnnamedKeys unnamed) {
    return path == "-" || (path.empty() && unnamed == UnnamedKeys::standardInput);
}

} // namespace ttt3d::frontend
