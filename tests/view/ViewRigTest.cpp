// The golden-image check of the view's tests: what it leaves behind when it fails.
#include "ViewRig.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace ttt3d {
namespace {

using viewtest::expectMatchesGolden;
using viewtest::ViewRig;

// What a failing comparison leaves for someone to look at lies in the build tree; the sources
// get neither a rendering nor an unreviewed golden image.
TEST(ViewRig, ARenderingThatDoesNotMatchItsGoldenIsLeftInTheBuildTree) {
    namespace fs = std::filesystem;
    const struct {
        const char* golden;
        const char* says;
    } cases[] = {
        {"game-screen", "pixels differ"}, // an empty screen against the boards
        {"no-such-golden", "no golden image"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        const std::string name = c.golden;
        const fs::path actual = fs::path(TTT3D_GOLDEN_ACTUAL) / (name + "-ACTUAL.png");
        const fs::path sources = fs::path(TTT3D_TEST_DATA) / "view" / "golden";
        fs::remove(actual);
        ViewRig rig;
        ::testing::TestPartResultArray failures;
        {
            const ::testing::ScopedFakeTestPartResultReporter intercept(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                &failures);
            expectMatchesGolden(rig.machine.screen, name);
        }
        ASSERT_EQ(failures.size(), 1);
        EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find(c.says),
                  std::string::npos)
            << failures.GetTestPartResult(0).message();
        EXPECT_TRUE(fs::exists(actual));
        EXPECT_FALSE(fs::exists(sources / (name + "-ACTUAL.png")));
        fs::remove(actual);
    }
    EXPECT_FALSE(fs::exists(fs::path(TTT3D_TEST_DATA) / "view" / "golden" / "no-such-golden.png"));
}

} // namespace
} // namespace ttt3d
