// The dump folder and its files on the system, for ScreenDumps.
#pragma once

#include <cstdio>
#include <string>

namespace ttt3d::frontend {

// Makes the folder when it is not there; the reason, as a line without "ttt3d: ", when it is
// not a folder, cannot be written in or read, or already holds dumps; empty when it can take
// them.
std::string prepareDumpFolder(const std::string& dir);

// A dump file of its own: created here, never one that is there already, never through a
// link someone left in the folder. Null with errno set when it cannot be.
std::FILE* createNewFile(const std::string& path);

// Removes a dump this run made but could not write whole: an empty or cut file is no dump.
void removeFile(const std::string& path);

} // namespace ttt3d::frontend
