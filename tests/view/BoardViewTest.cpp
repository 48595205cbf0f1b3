#include "ViewRig.h"

#include "board/LineTable.h"
#include "view/BoardView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <sstream>
#include <string_view>

namespace ttt3d {
namespace {

using viewtest::expectMatchesGolden;
using viewtest::gridText;
using viewtest::pixelAt;
using viewtest::ViewRig;

constexpr std::array<int, 4> boardTops{10, 50, 90, 130};
constexpr int boardHeight = 32;

struct LabelCell {
    int row;
    int column;
    std::string_view text;
};

constexpr std::array<LabelCell, 9> labelCells{{
    {1, 22, "1   2   3   4"},
    {2, 18, "1"},
    {3, 16, "2"},
    {4, 14, "3"},
    {5, 12, "4"},
    {3, 37, "(1)"},
    {8, 37, "(2)"},
    {13, 37, "(3)"},
    {18, 37, "(4)"},
}};

bool inLabelCell(int x, int y) {
    for (const LabelCell& label : labelCells) {
        const int left = 8 * (label.column - 1);
        const int top = 8 * (label.row - 1);
        const int width = 8 * static_cast<int>(label.text.size());
        if (x >= left && x < left + width && y >= top && y < top + 8) {
            return true;
        }
    }
    return false;
}

// The slanted lines of a board by their x at the top and at the bottom edge: left edge, the
// three column separators, right edge.
struct Slant {
    int topX;
    int bottomX;
};
constexpr std::array<Slant, 5> slants{{{160, 95}, {188, 123}, {216, 151}, {244, 179}, {272, 205}}};

// The horizontal lines by their offset from the top edge and their ends.
struct Level {
    int offset;
    int fromX;
    int toX;
};
constexpr std::array<Level, 5> levels{
    {{0, 160, 272}, {8, 143, 255}, {16, 126, 238}, {24, 110, 222}, {32, 95, 205}}};

// How far the pixels of a line may stand from the ideal line within one pixel row: a line
// flatter than 45 degrees covers about two pixels per row, and the inner lines are given by
// their own end points, a pixel or so off the outline.
constexpr double lineSpread = 2.0;

double slantX(Slant slant, int top, int y) {
    return slant.topX + (slant.bottomX - slant.topX) * (y - top) / double(boardHeight);
}

bool slantDrawnAt(const machine::ScreenState& screen, Slant slant, int top, int y) {
    const double x = slantX(slant, top, y);
    for (int near = static_cast<int>(std::floor(x - 1)); near <= static_cast<int>(std::ceil(x + 1));
         ++near) {
        if (pixelAt(screen, near, y) == 3) {
            return true;
        }
    }
    return false;
}

// Pixels that a drawing changed, with the box that holds them.
struct Change {
    int count = 0;
    int minX = 1000, maxX = -1, minY = 1000, maxY = -1;
    bool allTo0 = true;
    bool allTo3 = true;
};

Change changesBetween(const raster::Canvas& before, const raster::Canvas& after) {
    Change change;
    for (int y = 0; y < raster::screenHeight; ++y) {
        for (int x = 0; x < raster::screenWidth; ++x) {
            const int now = raster::pixel(after, x, y);
            if (now == raster::pixel(before, x, y)) {
                continue;
            }
            ++change.count;
            change.minX = std::min(change.minX, x);
            change.maxX = std::max(change.maxX, x);
            change.minY = std::min(change.minY, y);
            change.maxY = std::max(change.maxY, y);
            change.allTo0 = change.allTo0 && now == 0;
            change.allTo3 = change.allTo3 && now == 3;
        }
    }
    return change;
}

// The four boards drawn as a game starts, and the line table for the highlights.
class BoardView : public ::testing::Test {
protected:
    void SetUp() override {
        // A previous game may have ended on the highlight's palette.
        rig.machine.graphics.setBackgroundAndPalette(0, 1);
        drawBoards(rig.machine);
        buildLineTable(*store);
    }
    const machine::ScreenState& screen() const { return rig.machine.screen; }

    // The pixels that one mark changed.
    Change mark(int row, int column, int board, MarkMode mode) {
        const raster::Canvas before = screen().canvas;
        drawMark(rig.machine, row, column, board, mode);
        return changesBetween(before, screen().canvas);
    }

    ViewRig rig;
    std::unique_ptr<GameStore> store = std::make_unique<GameStore>();
};

TEST_F(BoardView, DrawBoardWithoutPaintLeavesTheInteriorBlank) {
    ViewRig blank;
    drawBoard(blank.machine.graphics, 5, 37, BoardPaint::outlineOnly);
    const machine::ScreenState& screen = blank.machine.screen;
    EXPECT_EQ(pixelAt(screen, 160, 5), 3);
    EXPECT_EQ(pixelAt(screen, 205, 37), 3);
    EXPECT_EQ(pixelAt(screen, 143, 13), 3);
    EXPECT_EQ(pixelAt(screen, 161, 6), 0);
    EXPECT_EQ(pixelAt(screen, 200, 30), 0);
}

TEST_F(BoardView, BoxOriginStepsAlongColumnsRowsAndBoards) {
    struct Case {
        int row, column, board, x, y;
    };
    constexpr std::array<Case, 5> cases{{
        {1, 1, 1, 160, 10},
        {1, 4, 1, 244, 10},
        {4, 1, 1, 112, 34},
        {2, 3, 2, 200, 58},
        {4, 4, 4, 196, 154},
    }};
    for (const Case& c : cases) {
        EXPECT_EQ(boxOrigin(c.row, c.column, c.board), (raster::Point{c.x, c.y}))
            << c.row << c.column << c.board;
    }
}

TEST_F(BoardView, ShowsBlueBackgroundAndFirstPaletteWithTheCursorHidden) {
    EXPECT_EQ(screen().background, 1);
    EXPECT_EQ(screen().palette, 0);
    EXPECT_FALSE(screen().cursorVisible);
}

TEST_F(BoardView, PaintsTheInsideOfEveryBox) {
    std::ostringstream unpainted;
    for (int board = 1; board <= 4; ++board) {
        for (int row = 1; row <= 4; ++row) {
            for (int column = 1; column <= 4; ++column) {
                const raster::Point at = boxOrigin(row, column, board);
                const int top = boardTops[static_cast<std::size_t>(board - 1)];
                const Slant left = slants[static_cast<std::size_t>(column - 1)];
                const Slant right = slants[static_cast<std::size_t>(column)];
                for (int y = at.y + 1; y <= at.y + 7; ++y) {
                    for (int x = static_cast<int>(std::ceil(slantX(left, top, y) + lineSpread));
                         x <= static_cast<int>(std::floor(slantX(right, top, y) - lineSpread));
                         ++x) {
                        if (pixelAt(screen(), x, y) != 2) {
                            unpainted << " box " << row << column << board << " at (" << x << ", "
                                      << y << ")";
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(unpainted.str(), "");
}

TEST_F(BoardView, DrawsOutlinesAndSeparatorsInColourThree) {
    std::ostringstream missing;
    for (int top : boardTops) {
        for (const Level& level : levels) {
            for (int x = level.fromX; x <= level.toX; ++x) {
                if (pixelAt(screen(), x, top + level.offset) != 3) {
                    missing << " (" << x << ", " << top + level.offset << ")";
                }
            }
        }
        for (const Slant& slant : slants) {
            for (int y = top; y <= top + boardHeight; ++y) {
                if (!slantDrawnAt(screen(), slant, top, y)) {
                    missing << " slant " << slant.topX << " at y " << y;
                }
            }
        }
    }
    EXPECT_EQ(missing.str(), "");
}

TEST_F(BoardView, LeavesEverythingOutsideTheBoardsAndLabelsBlank) {
    const Slant leftEdge = slants.front();
    const Slant rightEdge = slants.back();
    std::ostringstream wrong;
    for (int y = 0; y < raster::screenHeight; ++y) {
        int top = -1;
        for (int t : boardTops) {
            if (y >= t && y <= t + boardHeight) {
                top = t;
            }
        }
        for (int x = 0; x < raster::screenWidth; ++x) {
            if (inLabelCell(x, y)) {
                continue;
            }
            const int colour = pixelAt(screen(), x, y);
            if (top < 0) {
                if (colour != 0) {
                    wrong << " (" << x << ", " << y << ") is " << colour;
                }
                continue;
            }
            const double left = slantX(leftEdge, top, y);
            const double right = slantX(rightEdge, top, y);
            if ((x < left - lineSpread || x > right + lineSpread) && colour != 0) {
                wrong << " (" << x << ", " << y << ") outside is " << colour;
            }
            if (x > left + lineSpread && x < right - lineSpread && colour == 0) {
                wrong << " (" << x << ", " << y << ") inside is blank";
            }
        }
    }
    EXPECT_EQ(wrong.str(), "");
}

TEST_F(BoardView, PrintsTheLabelsInTheirCells) {
    for (const LabelCell& label : labelCells) {
        SCOPED_TRACE(label.text);
        EXPECT_EQ(gridText(screen(), label.row, label.column, static_cast<int>(label.text.size())),
                  label.text);
        // The cell before and after stay empty, so no label was shifted.
        EXPECT_EQ(gridText(screen(), label.row, label.column - 1, 1), " ");
        EXPECT_EQ(
            gridText(screen(), label.row, label.column + static_cast<int>(label.text.size()), 1),
            " ");
        // Every glyph is drawn in colour 3.
        const int left = 8 * (label.column - 1);
        const int top = 8 * (label.row - 1);
        int ink = 0;
        for (int y = top; y < top + 8; ++y) {
            for (int x = left; x < left + 8; ++x) {
                const int colour = pixelAt(screen(), x, y);
                EXPECT_TRUE(colour == 0 || colour == 3) << "(" << x << ", " << y << ")";
                ink += colour == 3;
            }
        }
        EXPECT_GT(ink, 0);
    }
    // The last label's line end leaves the cursor on the next row: nothing scrolled.
    EXPECT_EQ(screen().cursorRow, 19);
    EXPECT_EQ(screen().cursorColumn, 1);
}

TEST_F(BoardView, XDrawsTheCellDiagonalsInColourThree) {
    struct Case {
        int row, column, board;
    };
    // The lowest-left box of the field and the highest-right one, which touches the corner.
    for (const Case& c : {Case{4, 1, 4}, Case{1, 4, 1}}) {
        const raster::Point at = boxOrigin(c.row, c.column, c.board);
        const Change change = mark(c.row, c.column, c.board, MarkMode::markX);
        EXPECT_TRUE(change.allTo3);
        for (const raster::Point end :
             {at, raster::Point{at.x + 11, at.y + 8}, raster::Point{at.x - 16, at.y + 8},
              raster::Point{at.x + 27, at.y}}) {
            EXPECT_EQ(pixelAt(screen(), end.x, end.y), 3) << "(" << end.x << ", " << end.y << ")";
        }
        EXPECT_GE(change.minX, at.x - 16);
        EXPECT_LE(change.maxX, at.x + 27);
        EXPECT_GE(change.minY, at.y);
        EXPECT_LE(change.maxY, at.y + 8);
    }
    // The corner box of the field: row 4, column 1, board 4.
    EXPECT_EQ(boxOrigin(4, 1, 4), (raster::Point{112, 154}));
    EXPECT_EQ(pixelAt(screen(), 123, 162), 3);
    EXPECT_EQ(pixelAt(screen(), 96, 162), 3);
    EXPECT_EQ(pixelAt(screen(), 139, 154), 3);
    EXPECT_EQ(rig.machine.music.queued(), 0);
}

TEST_F(BoardView, OLeavesAnEightByThreeEllipseInColourZero) {
    rig.machine.graphics.setBackgroundAndPalette(machine::keepSetting, 1);
    const machine::Micros start = rig.host.now();
    const raster::Point at = boxOrigin(2, 3, 2);
    const Change change = mark(2, 3, 2, MarkMode::markO);

    EXPECT_TRUE(change.allTo0);
    EXPECT_EQ(change.minX, at.x + 5 - 8);
    EXPECT_EQ(change.maxX, at.x + 5 + 8);
    EXPECT_EQ(change.minY, at.y + 4 - 3);
    EXPECT_EQ(change.maxY, at.y + 4 + 3);
    // The blink switches to the first palette whatever was in force, and holds each of its
    // 30 ellipses for 10 ms so that it can be seen.
    EXPECT_EQ(screen().palette, 0);
    EXPECT_EQ(screen().background, 1);
    EXPECT_EQ(rig.host.now(), start + 30 * 10'000);
    EXPECT_EQ(rig.machine.music.queued(), 0);
}

TEST_F(BoardView, HighlightPlaysTheTuneAndLeavesAFlatEllipseOnTheSecondPalette) {
    const raster::Point at = boxOrigin(3, 2, 3);
    const Change change = mark(3, 2, 3, MarkMode::markHighlight);

    EXPECT_TRUE(change.allTo0);
    EXPECT_EQ(change.minX, at.x + 5 - 8);
    EXPECT_EQ(change.maxX, at.x + 5 + 8);
    EXPECT_EQ(change.minY, at.y + 4 - 2);
    EXPECT_EQ(change.maxY, at.y + 4 + 2);
    EXPECT_EQ(screen().palette, 1);
    EXPECT_EQ(screen().background, 1);
    EXPECT_EQ(rig.machine.music.queued(), 30);
    EXPECT_EQ(rig.host.now(), 0);
}

TEST_F(BoardView, HighlightOfAnOStaysInsideIt) {
    const Change o = mark(1, 1, 3, MarkMode::markO);
    const Change highlight = mark(1, 1, 3, MarkMode::markHighlight);
    // The flat ellipse meets the O at its ends; whatever else it changes lies within the O.
    EXPECT_GT(highlight.count, 0);
    EXPECT_GE(highlight.minX, o.minX);
    EXPECT_LE(highlight.maxX, o.maxX);
    EXPECT_GT(highlight.minY, o.minY);
    EXPECT_LT(highlight.maxY, o.maxY);
}

TEST_F(BoardView, MarksTheFourBoxesOfTheLineOnly) {
    // Line 57 runs through the cube from row 1, column 1 of board 1 to row 4, column 4 of
    // board 4; line 10 is a diagonal of board 1 the other way.
    struct Case {
        int line;
        std::array<std::array<int, 3>, 4> boxes; // row, column, board
    };
    const std::array<Case, 2> cases{{
        {57, {{{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}}}},
        {10, {{{4, 1, 1}, {3, 2, 1}, {2, 3, 1}, {1, 4, 1}}}},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        rig.machine.console.clearScreen();
        drawBoards(rig.machine);
        const raster::Canvas before = screen().canvas;
        highlightLine(rig.machine, *store, c.line);
        EXPECT_EQ(screen().palette, 1);

        raster::Canvas expected = before;
        for (const auto& box : c.boxes) {
            const raster::Point at = boxOrigin(box[0], box[1], box[2]);
            EXPECT_EQ(pixelAt(screen(), at.x - 3, at.y + 4), 0);
            EXPECT_EQ(pixelAt(screen(), at.x + 13, at.y + 4), 0);
            for (int y = at.y + 2; y <= at.y + 6; ++y) {
                for (int x = at.x - 3; x <= at.x + 13; ++x) {
                    raster::setPixel(expected, x, y, raster::pixel(screen().canvas, x, y));
                }
            }
        }
        // Outside the four ellipses' boxes nothing changed.
        EXPECT_EQ(changesBetween(expected, screen().canvas).count, 0);
    }
}

TEST_F(BoardView, PlaysTheTuneFourTimesBackToBack) {
    highlightLine(rig.machine, *store, 57);

    // The fourth tune finds its last place once three tunes and eleven notes have played.
    EXPECT_EQ(rig.host.now(), 2 * 2'343'750 + 1'718'750);
    ASSERT_EQ(rig.host.sounds.size(), 60u);
    for (std::size_t i = 0; i < rig.host.sounds.size(); ++i) {
        EXPECT_EQ(rig.host.sounds[i].start, static_cast<machine::Micros>(i) * 156'250) << i;
    }
    EXPECT_EQ(rig.host.sounds[15].hertz, 523);
    EXPECT_EQ(rig.host.sounds[59].hertz, 1047);
}

TEST_F(BoardView, GameScreenLooksAsTheGoldenImage) {
    expectMatchesGolden(screen(), "game-screen");
}

TEST_F(BoardView, MarksAndHighlightedLineLookAsTheGoldenImages) {
    // The player's X on the cube's diagonal (line 57), the computer's O beside it on two
    // boards, then the winning line highlighted.
    drawMark(rig.machine, 1, 1, 1, MarkMode::markX);
    drawMark(rig.machine, 1, 2, 1, MarkMode::markO);
    drawMark(rig.machine, 2, 2, 2, MarkMode::markX);
    drawMark(rig.machine, 3, 1, 2, MarkMode::markO);
    drawMark(rig.machine, 3, 3, 3, MarkMode::markX);
    drawMark(rig.machine, 4, 4, 4, MarkMode::markX);
    expectMatchesGolden(screen(), "marks");
    highlightLine(rig.machine, *store, 57);
    expectMatchesGolden(screen(), "marks-highlighted");
}

} // namespace
} // namespace ttt3d
