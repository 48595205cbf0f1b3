/*
 * Converts between the program's narrow text and the wide characters that Windows paths hold.
 */
#include "frontend/system/private/NativePath.h"

#include "frontend/system/WideText.h"

namespace ttt3d::frontend {

std::filesystem::path nativePath(const std::string& text) {
    return wideText(text);
}

std::string pathText(const std::filesystem::path& path) {
    return narrowText(path.native());
}

} // namespace ttt3d::frontend
