// Folders of their own for tests that write files, under the system's temporary folder and
// named by the process, so that suites running at once never share one.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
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

// A fresh, empty folder named `name` (as freshFolder names it), removed with everything in it
// when this ends. Two alive at once in one process need different names.
class TempFolder {
public:
    explicit TempFolder(const std::string& name) : path_(freshFolder(name).string()) {}
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// A fixture whose every test has a fresh, empty folder, named by its suite and test and removed
// after it.
class TempFolderTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return folder_.file(name); }
    std::filesystem::path folder() const { return folder_.path(); }

private:
    // A parameterised test's names hold '/', which would nest the folder.
    static std::string testName() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        std::replace(name.begin(), name.end(), '/', '-');
        return name;
    }

    TempFolder folder_{testName()};
};

} // namespace ttt3d::test
