#include "frontend/system/ResolvedPath.h"

#include "frontend/system/private/NativePath.h"

#include <filesystem>
#include <system_error>

namespace ttt3d::frontend {

namespace {

namespace fs = std::filesystem;

// As many links as the system follows in one open before it gives up (ELOOP).
constexpr int maxLinksFollowed = 40;

fs::path resolve(const fs::path& path) {
    std::error_code error;
    fs::path at = fs::absolute(path, error);
    for (int links = 0; links < maxLinksFollowed; ++links) {
        const fs::path name = at.filename();
        if (name.empty() || name == "." || name == "..") {
            break; // a folder, which an open of a file never creates
        }
        const fs::path folder = fs::weakly_canonical(at.parent_path(), error);
        if (error) {
            break;
        }
        at = folder / name;
        if (!fs::is_symlink(fs::symlink_status(at, error))) {
            break;
        }
        const fs::path target = fs::read_symlink(at, error);
        if (error) {
            break;
        }
        at = target.is_absolute() ? target : folder / target;
    }
    const fs::path resolved = fs::weakly_canonical(at, error);
    return error ? at.lexically_normal() : resolved;
}

} // namespace

ResolvedPath resolveAsOpened(const std::string& path) {
    const fs::path resolved = resolve(nativePath(path));
    return {pathText(resolved), pathText(resolved.parent_path()), pathText(resolved.filename())};
}

} // namespace ttt3d::frontend
