// What the system tells of the file a path or a standard file names, for the path clash
// check: whether it is there, whether it holds what is written to it, and the numbers that
// tell it from every other file.
#pragma once

#include <cstdint>
#include <string>

namespace ttt3d::frontend {

struct FileIdentity {
    bool exists = false;
    // A regular file or a pipe; a device, terminal, console or folder does not.
    bool holdsData = false;
    // Only for one that holds data: the device (POSIX) or volume serial (Windows), and the
    // inode or file index on it.
    std::uint64_t device = 0;
    std::uint64_t index = 0;
};

enum class StandardFile { input, output };

FileIdentity identifyPath(const std::string& path);
FileIdentity identifyStandardFile(StandardFile file);

} // namespace ttt3d::frontend
