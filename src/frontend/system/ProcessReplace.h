// Starting another program in place of this one, as the system does it; the machine asks for
// it only through Host::startProgram, and frontend::startInPlace is the order around it.
#pragma once

#include <string_view>

namespace ttt3d::frontend {

// What can be told before anything is released: 0 when the file of the current directory
// looks startable, else the machine error: 52 for a name that is not a plain file name, 75
// for a folder, else what the file system says (53 not found, 75 not
// executable).
int checkProgram(std::string_view fileName);

// Replaces this process with the file of the current directory (no shell, no search of
// PATH); returns only on failure, with the machine error for it.
int replaceProcess(std::string_view fileName);

// Whether the name is a plain file name of the current folder: not empty, not "." or "..",
// without a NUL and without any of `separators`, the system's characters that would lead out
// of the folder.
inline bool plainFileName(std::string_view fileName, std::string_view separators) {
    return !fileName.empty() && fileName.find_first_of(separators) == std::string_view::npos &&
           fileName.find('\0') == std::string_view::npos && fileName != "." && fileName != "..";
}

} // namespace ttt3d::frontend
