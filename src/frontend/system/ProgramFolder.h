// The folder that holds the running program's file, where what ships with it lies beside it
// (the front ends' modules, the program a twin starts). A library of its own, so that a program
// as small as the console twin takes it without the rest of the front ends.
#pragma once

#include <filesystem>

namespace ttt3d::frontend {

// The folder with its final separator, in the system's own text for a path (bytes on POSIX,
// UTF-16 on Windows); empty when the system does not tell.
std::filesystem::path::string_type programFolder();

} // namespace ttt3d::frontend
