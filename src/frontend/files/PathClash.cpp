#include "frontend/files/PathClash.h"

#include "frontend/files/ScreenDumps.h"
#include "frontend/system/FileIdentity.h"
#include "frontend/system/ResolvedPath.h"

#include <vector>

namespace ttt3d::frontend {

namespace {

// What one use names: a file that holds data (by device and inode) if it exists, and the path
// it resolves to. A regular file or a pipe holds what is written to it; a device or terminal
// (/dev/null, the console) may be shared.
struct Place {
    bool identified = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool shared = false; // an existing device, terminal or folder other than the dumps'
    ResolvedPath resolved;
};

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
    return !a.resolved.whole.empty() && a.resolved.whole == b.resolved.whole;
}

// Whether `file` is one the dump folder's numbering may write, or the folder itself.
bool inDumpFolder(const Place& file, const Place& folder) {
    if (file.shared || file.resolved.whole.empty()) {
        return false;
    }
    if (file.resolved.whole == folder.resolved.whole) {
        return true;
    }
    return file.resolved.folder == folder.resolved.whole && isDumpFileName(file.resolved.name);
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
