// A file claimed by its creation, for the screenshots: never one that is there already.
#pragma once

#include <string>

namespace ttt3d::window {

// Creates the empty file; 0, or the errno value why not (EEXIST when the name is taken).
int claimNewFile(const std::string& path);
void removeFile(const std::string& path);

} // namespace ttt3d::window
