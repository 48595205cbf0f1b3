// Folders of their own for tests that write files, under the system's temporary folder and
// named by the process, so that suites running at once never share one.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace ttt3d::test {

// A fresh, empty folder named `name`; it stays after the test, for a look at what was written.
inline std::filesystem::path freshFolder(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("ttt3d-test-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A fixture whose every test has a fresh, empty folder, named by its suite and test and removed
// after it.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = freshFolder(std::string(info->test_suite_name()) + "-" + info->name());
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    std::filesystem::path dir_;
};

} // namespace ttt3d::test
