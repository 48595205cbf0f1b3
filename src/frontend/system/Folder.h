// Folders and the files made in them (the dumps), as the system sees them.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace ttt3d::frontend {

enum class PathHolds { nothing, folder, other };

// What the path names; nothing also when the system cannot say.
PathHolds whatPathHolds(const std::string& path);
// Makes the folder; false, with the system's reason in `error`, when it cannot.
bool makeFolder(const std::string& path, std::string& error);
// Whether this process may make files in the folder; false, with the system's reason in
// `error` where it gives one, when it may not.
bool canWriteIn(const std::string& path, std::string& error);
// Whether `matches` holds for the name of any entry of the folder; false, with the system's
// reason in `error`, when the folder cannot be read.
bool anyEntry(const std::string& path, const std::function<bool(const std::string&)>& matches,
              std::string& error);

// A file of its own: created here, never one that is there already, never through a link
// someone left in the folder. Null with errno set when it cannot be.
std::FILE* createNewFile(const std::string& path);
// Removes the file, as far as it can.
void removeFile(const std::string& path);

} // namespace ttt3d::frontend
