#include "ViewRig.h"

#include "board/LineTable.h"
#include "view/BoardView.h"

#include <gtest/gtest.h>

#include <memory>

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

} // namespace
} // namespace ttt3d
