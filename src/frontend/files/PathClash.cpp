#include "frontend/files/PathClash.h"

#include "frontend/files/ScreenDumps.h"
#include "frontend/system/FileIdentity.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace ttt3d::frontend {

namespace {

namespace fs = std::filesystem;

// What one use names: a file that holds data (by device and inode) if it exists, and the path
// it resolves to. A regular file or a pipe holds what is written to it; a device or terminal
// (/dev/null, the console) may be shared.
struct Place {
    bool identified = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool shared = false; // an existing device, terminal or folder other than the dumps'
    fs::path resolved;
};

// As many links as the system follows in one open before it gives up (ELOOP).
constexpr int maxLinksFollowed = 40;

// The file an open of `path` reaches: links followed, each relative one against the folder it
// lies in, also when the file at the end of them is not there yet (an open that creates it
// creates it there).
fs::path resolveAsOpened(const fs::path& path) {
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

Place placeOf(const PathUse& use) {
    Place place;
    FileIdentity identity;
    if (use.role == PathRole::standardInput || use.role == PathRole::standardOutput) {
        identity = identifyStandardFile(use.role == PathRole::standardInput ? StandardFile::input
                                                                            : StandardFile::output);
        place.shared = !identity.holdsData;
    } else {
        const std::string path(use.path);
        identity = identifyPath(path);
        place.resolved = resolveAsOpened(path);
        place.shared = identity.exists && !identity.holdsData && use.role != PathRole::dumpFolder;
    }
    if (identity.holdsData) {
        place.identified = true;
        place.device = identity.device;
        place.inode = identity.index;
    }
    return place;
}

bool sameFile(const Place& a, const Place& b) {
    if (a.shared || b.shared) {
        return false;
    }
    if (a.identified && b.identified) {
        return a.device == b.device && a.inode == b.inode;
    }
    return !a.resolved.empty() && a.resolved == b.resolved;
}

// Whether `file` is one the dump folder's numbering may write, or the folder itself.
bool inDumpFolder(const Place& file, const Place& folder) {
    if (file.shared || file.resolved.empty()) {
        return false;
    }
    if (file.resolved == folder.resolved) {
        return true;
    }
    return file.resolved.parent_path() == folder.resolved &&
           isDumpFileName(file.resolved.filename().string());
}

std::string describe(const PathUse& use) {
    if (use.role == PathRole::standardInput) {
        return std::string(use.option) + " (standard input)";
    }
    if (use.role == PathRole::standardOutput) {
        return std::string(use.option) + " (standard output)";
    }
    return std::string(use.option) + " " + std::string(use.path);
}

} // namespace

std::string findPathClash(std::span<const PathUse> uses) {
    std::vector<Place> places;
    places.reserve(uses.size());
    for (const PathUse& use : uses) {
        places.push_back(placeOf(use));
    }
    for (std::size_t i = 0; i < uses.size(); ++i) {
        for (std::size_t j = i + 1; j < uses.size(); ++j) {
            const bool iFolder = uses[i].role == PathRole::dumpFolder;
            const bool jFolder = uses[j].role == PathRole::dumpFolder;
            bool clash = false;
            if (uses[i].role == PathRole::standardOutput &&
                uses[j].role == PathRole::standardOutput) {
                // Two streams on one output would interleave, whatever the output is.
                clash = true;
            } else if (iFolder && !jFolder) {
                clash = inDumpFolder(places[j], places[i]);
            } else if (jFolder && !iFolder) {
                clash = inDumpFolder(places[i], places[j]);
            } else {
                clash = sameFile(places[i], places[j]);
            }
            if (clash) {
                return describe(uses[i]) + " and " + describe(uses[j]) +
                       " name the same file; give each its own";
            }
        }
    }
    return {};
}

} // namespace ttt3d::frontend
