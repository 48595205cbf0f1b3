// The file an open of a path reaches, as the path clash check compares two names: links
// followed also to a file not made yet, and the result split into its folder and its name.
#include "frontend/system/ResolvedPath.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace ttt3d::frontend {
namespace {

namespace fs = std::filesystem;

class ResolvedPathTest : public test::TempFolderTest {};

TEST_F(ResolvedPathTest, LinksAreFollowedToWhereAnOpenWouldMakeTheFile) {
    // A folder sub with a link up to ../new, a link chain to it, and an empty folder d.
    fs::create_directories(folder() / "sub");
    fs::create_directories(folder() / "d");
    fs::create_symlink("../new", folder() / "sub" / "up");
    fs::create_symlink("sub/up", folder() / "chain");
    const std::string base = fs::canonical(folder()).string();
    const struct {
        const char* path;
        const char* folder; // under the test's folder, "" for itself
        const char* name;
    } cases[] = {
        {"new", "", "new"},    {"sub/../sub/x.txt", "/sub", "x.txt"},
        {"sub/up", "", "new"}, {"chain", "", "new"},
        {"d/", "", "d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const ResolvedPath resolved = resolveAsOpened(path(c.path));
        EXPECT_EQ(resolved.folder, base + c.folder);
        EXPECT_EQ(resolved.name, c.name);
        EXPECT_EQ(resolved.whole, base + c.folder + "/" + c.name);
    }
}

} // namespace
} // namespace ttt3d::frontend
