// A file that an option names, opened for writing as the system takes a UTF-8 path.
#pragma once

#include <cstdio>
#include <string>

namespace ttt3d::frontend {

// The name that makes an output's option standard output.
inline constexpr const char* standardOutputPath = "-";

// The file at `path`, made or emptied, for writing bytes as they are, not inherited by a
// program started from this one; null with errno set when it cannot be. For
// standardOutputPath, a stream of its own onto standard output, whose close leaves standard
// output open (for a program started in this one's place).
std::FILE* openOutputFile(const std::string& path);

} // namespace ttt3d::frontend
