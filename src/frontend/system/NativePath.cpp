/*
 * Passes path text through unconverted both ways, as POSIX paths are plain bytes.
 */
#include "frontend/system/private/NativePath.h"

namespace ttt3d::frontend {

std::filesystem::path nativePath(const std::string& text) {
    return text;
}

std::string pathText(const std::filesystem::path& path) {
    return path.string();
}

} // namespace ttt3d::frontend
