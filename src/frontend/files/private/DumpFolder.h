// The dump folder's policy, for ScreenDumps: made when missing, refused when it is no folder,
// cannot be written in or read, or already holds dumps. Its files are frontend::createNewFile's
// (system/Folder.h).
#pragma once

#include <string>

namespace ttt3d::frontend {

// Makes the folder when it is not there; the reason, as a line without "ttt3d: ", when it is
// not a folder, cannot be written in or read, or already holds dumps; empty when it can take
// them.
std::string prepareDumpFolder(const std::string& dir);

} // namespace ttt3d::frontend
