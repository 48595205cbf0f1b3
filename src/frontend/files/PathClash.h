// Two options naming one file would have the program write over what it reads or writes
// elsewhere (a transcript over the keys, a recording over the transcript). Every front end that
// opens the options' files looks for that (frontend::openRun) before it opens anything for
// writing.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace ttt3d::frontend {

enum class PathRole {
    file,           // `path` names a file that is read or written
    dumpFolder,     // `path` names a folder whose numbered files are written
    standardInput,  // the file is standard input; `path` is unused
    standardOutput, // the file is standard output; `path` is unused
};

struct PathUse {
    std::string_view option; // as the user typed it, e.g. "--keys"
    std::string_view path;
    PathRole role = PathRole::file;
};

// Empty when no two uses name the same file; otherwise one line saying which two do. Two
// uses clash when both are standard output, whatever it is, when they are one regular file or
// pipe (same device and inode, links followed),
// when they are one path once resolved as an open resolves it (links followed, also to a file
// not made yet), or when one of them is a numbered dump file in the
// dump folder (or the folder itself). Devices, terminals and folders other than the dump
// folder are shared freely.
std::string findPathClash(std::span<const PathUse> uses);

} // namespace ttt3d::frontend
