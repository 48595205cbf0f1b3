#include "ViewRig.h"

#include "board/LineTable.h"
#include "view/BoardView.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace ttt3d {
namespace {

using viewtest::expectMatchesGolden;
using viewtest::ViewRig;

TEST(GoldenImage, GameScreen) {
    ViewRig rig;
    drawBoards(rig.machine);
    expectMatchesGolden(rig.machine.screen, "game-screen");
}

TEST(GoldenImage, MarksAndHighlightedLine) {
    ViewRig rig;
    drawBoards(rig.machine);
    auto store = std::make_unique<GameStore>();
    buildLineTable(*store);
    // The player's X on the cube's diagonal (line 57), the computer's O beside it on two
    // boards, then the winning line highlighted.
    drawMark(rig.machine, 1, 1, 1, MarkMode::markX);
    drawMark(rig.machine, 1, 2, 1, MarkMode::markO);
    drawMark(rig.machine, 2, 2, 2, MarkMode::markX);
    drawMark(rig.machine, 3, 1, 2, MarkMode::markO);
    drawMark(rig.machine, 3, 3, 3, MarkMode::markX);
    drawMark(rig.machine, 4, 4, 4, MarkMode::markX);
    expectMatchesGolden(rig.machine.screen, "marks");
    highlightLine(rig.machine, *store, 57);
    expectMatchesGolden(rig.machine.screen, "marks-highlighted");
}

// What a failing comparison leaves for someone to look at lies in the build tree; the sources
// get neither a rendering nor an unreviewed golden image.
TEST(GoldenImage, ARenderingThatDoesNotMatchIsLeftInTheBuildTree) {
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
