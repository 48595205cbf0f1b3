// The file that an open of a path reaches, as the system resolves it, for the path clash check
// to tell two names of one file.
#pragma once

#include <string>

namespace ttt3d::frontend {

struct ResolvedPath {
    // Absolute, every link followed and the names normalised; empty when the path gives none.
    std::string whole;
    // `whole` without its last name, and that name.
    std::string folder;
    std::string name;
};

// Links followed, each relative one against the folder it lies in, also when the file at the
// end of them is not there yet (an open that creates it creates it there); a path that cannot
// be resolved so is taken as it stands, normalised.
ResolvedPath resolveAsOpened(const std::string& path);

} // namespace ttt3d::frontend
