// The folder that holds the running program's file, where what ships with it lies beside it
// (the front ends' modules, the program a twin starts). A library of its own, so that a program
// as small as the console twin takes it without the rest of the front ends.
#pragma once

#include <filesystem>

namespace ttt3d::frontend {

// Linux's link to the running program's file, through which the kernel names it and which
// stays that file when it is renamed or removed: for its folder and for a look at the file
// itself (whom it belongs to). Windows names its program by a call of its own.
inline constexpr const char* runningProgramLink = "/proc/self/exe";

// The folder with its final separator, in the system's own text for a path (bytes on POSIX,
// UTF-16 on Windows); empty when the system does not tell.
std::filesystem::path::string_type programFolder();

} // namespace ttt3d::frontend
