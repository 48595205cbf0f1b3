/*
 * Readies a folder for numbered dumps by making it if missing, then testing that it takes new
 * files and holds no earlier dumps; an empty result means it is ready.
 */
#include "frontend/files/private/DumpFolder.h"

#include "frontend/files/ScreenDumps.h"
#include "frontend/system/Folder.h"

namespace ttt3d::frontend {

std::string prepareDumpFolder(const std::string& dir) {
    std::string error;
    if (whatPathHolds(dir) == PathHolds::nothing && !makeFolder(dir, error)) {
        return "cannot make the dump folder " + dir + ": " + error;
    }
    if (whatPathHolds(dir) != PathHolds::folder) {
        return "the dump folder " + dir + " is not a folder";
    }
    // Found out here rather than at the first dump, after a game played for nothing.
    if (!canWriteIn(dir, error)) {
        return "cannot write in the dump folder " + dir + (error.empty() ? "" : ": " + error);
    }
    if (anyEntry(dir, isDumpFileName, error)) {
        return "the dump folder " + dir +
               " already holds dumps (numbered .txt or .png files); name an empty one";
    }
    // A false from anyEntry alone does not show that the folder was looked through; only an empty
    // error does.
    if (!error.empty()) {
        return "cannot read the dump folder " + dir + ": " + error;
    }
    return {};
}

} // namespace ttt3d::frontend
