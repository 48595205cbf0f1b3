// The position read out on request: the marks as the player types boxes, the lines that wait
// for their fourth box, "Position: empty" between games.
#include "game/private/PositionReadout.h"

#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace ttt3d {
namespace {

using test::boardWith;

TEST(PositionReadout, TheMarksInTheOrderOfTheirDigitsAndEachLineThatWaitsForItsFourthBox) {
    const struct {
        const char* name;
        std::string boxes;
        const char* position;
        const char* threes;
    } cases[] = {
        {"no marks", boardWith({}, {}), "Position: empty", ""},
        {"one side without marks", boardWith({1}, {}), "Position: X 111; O none", ""},
        // Box 17 is row 1, column 1 of board 2: 112 comes before 211 (box 2).
        {"digit order", boardWith({2, 17}, {64}), "Position: X 112 211; O 444", ""},
        {"an open three", boardWith({1, 2, 3}, {}), "Position: X 111 211 311; O none",
         "Open three: X 111 211 311, free 411"},
        {"a blocked three", boardWith({1, 2, 3}, {4}), "Position: X 111 211 311; O 411", ""},
        {"both sides", boardWith({1, 2, 3}, {5, 6, 7}), "Position: X 111 211 311; O 121 221 321",
         "Open three: X 111 211 311, free 411; O 121 221 321, free 421"},
        // The diagonal runs 411 321 231 141 in the line table.
        {"a diagonal", boardWith({4, 7, 10}, {}), "Position: X 231 321 411; O none",
         "Open three: X 231 321 411, free 141"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::GameHarness h;
        h.setUpBoard(c.boxes);
        EXPECT_EQ(positionLine(h.session->store).view(), c.position);
        EXPECT_EQ(openThreesLine(h.session->store).view(), c.threes);
    }
}

} // namespace
} // namespace ttt3d
