// Whole files as strings: what a test gives a program to read, and what it wrote.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace ttt3d::test {

// The file's bytes; empty when it is missing or cannot be read, as an output not yet written
// reads to a test that waits for it.
inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the file's bytes with `text`; a write that fails fails the test.
inline void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    EXPECT_FALSE(out.fail()) << "cannot write " << path;
}

} // namespace ttt3d::test
