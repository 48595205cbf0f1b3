// Paths between the program's UTF-8 text and the C++ library's paths, in the system's own
// form: bytes as they are on POSIX, UTF-16 on Windows.
#pragma once

#include <filesystem>
#include <string>

namespace ttt3d::frontend {

std::filesystem::path nativePath(const std::string& text);
std::string pathText(const std::filesystem::path& path);

} // namespace ttt3d::frontend
