// The boards' marks found in the screen's pixels as the view draws them: every box, an X and
// an O, either under the highlight, in any colours; a picture one pixel off is no mark; a
// mark painted over leaves its box as it was.
#include "frontend/terminal/private/ScreenMarks.h"

#include "frontend/files/OutputFiles.h"
#include "frontend/headless/private/HeadlessHost.h"
#include "machine/Machine.h"
#include "view/BoardView.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace ttt3d::terminal {
namespace {

// The four boards drawn as a game shows them, on virtual time.
struct BoardsRig {
    BoardsRig() {
        machine.graphics.setGraphicsMode();
        machine.console.hideKeyLine();
        machine.console.clearScreen();
        drawBoards(machine);
    }
    const raster::Plane& pixels() const { return machine.screen.canvas.pixels; }

    frontend::StringKeyBytes keys{""};
    frontend::OutputFiles outputs;
    headless::HeadlessHost host{keys, outputs};
    machine::Machine machine{host};
};

// Every mark whose picture stands anywhere on the screen.
std::vector<ScreenMark> allMarks(const raster::Plane& pixels) {
    std::vector<ScreenMark> marks;
    for (int top = 0; top < raster::screenHeight; ++top) {
        for (int left = 0; left < raster::screenWidth; ++left) {
            ScreenMark found;
            if (markAt(pixels, left, top, found)) {
                marks.push_back(found);
            }
        }
    }
    return marks;
}

struct Drawn {
    const char* name;
    std::vector<MarkMode> modes;
    char letter;
    bool highlighted;
};

const std::array<Drawn, 4> drawings{{
    {"X", {MarkMode::markX}, 'X', false},
    {"O", {MarkMode::markO}, 'O', false},
    {"X highlighted", {MarkMode::markX, MarkMode::markHighlight}, 'X', true},
    {"O highlighted", {MarkMode::markO, MarkMode::markHighlight}, 'O', true},
}};

TEST(ScreenMarks, EachMarkInEveryBoxIsFoundAtItsBoxsCentreAndNothingElse) {
    const auto empty = std::make_unique<BoardsRig>();
    EXPECT_TRUE(allMarks(empty->pixels()).empty()) << "the boards alone hold no mark";
    for (const Drawn& drawn : drawings) {
        SCOPED_TRACE(drawn.name);
        for (int board = 1; board <= 4; ++board) {
            for (int row = 1; row <= 4; ++row) {
                for (int column = 1; column <= 4; ++column) {
                    SCOPED_TRACE(testing::Message() << row << column << board);
                    const auto rig = std::make_unique<BoardsRig>();
                    for (const MarkMode mode : drawn.modes) {
                        drawMark(rig->machine, row, column, board, mode);
                    }
                    const std::vector<ScreenMark> marks = allMarks(rig->pixels());
                    ASSERT_EQ(marks.size(), 1U);
                    const ScreenMark& mark = marks[0];
                    const raster::Point box = boxOrigin(row, column, board);
                    EXPECT_EQ(mark.centreX(), box.x + 5);
                    EXPECT_EQ(mark.centreY(), box.y + 4);
                    EXPECT_EQ(mark.letter, drawn.letter);
                    EXPECT_EQ(mark.highlighted, drawn.highlighted);
                    // An X in colour 3, an O in 0, on the boxes' 2; the highlight in 0.
                    EXPECT_EQ(mark.ink, drawn.letter == 'X' ? 3 : 0);
                    EXPECT_EQ(mark.paper, 2);
                    if (drawn.highlighted) {
                        EXPECT_EQ(mark.highlight, 0);
                    }
                }
            }
        }
    }
}

TEST(ScreenMarks, AMarkIsFoundInAnyColoursAndErasedToItsBox) {
    const auto empty = std::make_unique<BoardsRig>();
    for (const Drawn& drawn : drawings) {
        SCOPED_TRACE(drawn.name);
        const auto rig = std::make_unique<BoardsRig>();
        for (const MarkMode mode : drawn.modes) {
            drawMark(rig->machine, 2, 3, 2, mode);
        }
        // Every way of giving the four colours other indices.
        std::array<std::uint8_t, 4> to{0, 1, 2, 3};
        do {
            raster::Plane pixels = rig->pixels();
            for (std::uint8_t& pixel : pixels) {
                pixel = to[pixel & 3];
            }
            const std::vector<ScreenMark> marks = allMarks(pixels);
            ASSERT_EQ(marks.size(), 1U);
            EXPECT_EQ(marks[0].letter, drawn.letter);
            EXPECT_EQ(marks[0].ink, to[drawn.letter == 'X' ? 3 : 0]);
            EXPECT_EQ(marks[0].paper, to[2]);
        } while (std::next_permutation(to.begin(), to.end()));
        raster::Plane erased = rig->pixels();
        const std::vector<ScreenMark> marks = allMarks(erased);
        ASSERT_EQ(marks.size(), 1U);
        eraseMark(erased, marks[0]);
        // But for the ends of an X, which meet the grid's lines in some boxes.
        int left = 0;
        for (std::size_t i = 0; i < erased.size(); ++i) {
            left += erased[i] != empty->pixels()[i] ? 1 : 0;
        }
        EXPECT_LE(left, drawn.letter == 'X' ? 4 : 0) << "the box is as it is without the mark";
        EXPECT_TRUE(allMarks(erased).empty());
    }
}

TEST(ScreenMarks, AMarkWithAPixelOffIsNoMark) {
    const auto empty = std::make_unique<BoardsRig>();
    for (const Drawn& drawn : drawings) {
        SCOPED_TRACE(drawn.name);
        const auto rig = std::make_unique<BoardsRig>();
        for (const MarkMode mode : drawn.modes) {
            drawMark(rig->machine, 3, 2, 4, mode);
        }
        // Each pixel of the mark's picture (as erasing it shows them) given back to the box,
        // and a pixel of the box's paper inside the mark given the mark's ink.
        const raster::Point box = boxOrigin(3, 2, 4);
        const std::vector<ScreenMark> marks = allMarks(rig->pixels());
        ASSERT_EQ(marks.size(), 1U);
        raster::Plane erased = rig->pixels();
        eraseMark(erased, marks[0]);
        int tried = 0;
        for (std::size_t i = 0; i < rig->pixels().size(); ++i) {
            if (rig->pixels()[i] == erased[i]) {
                continue;
            }
            raster::Plane pixels = rig->pixels();
            pixels[i] = empty->pixels()[i];
            EXPECT_TRUE(allMarks(pixels).empty()) << "pixel " << i % 320 << "," << i / 320;
            ++tried;
        }
        EXPECT_GT(tried, 10);
        raster::Plane stray = rig->pixels();
        const std::size_t inside =
            static_cast<std::size_t>((box.y + 4) * raster::screenWidth + box.x + 1);
        ASSERT_EQ(stray[inside], 2);
        stray[inside] = drawn.letter == 'X' ? 3 : 0;
        EXPECT_TRUE(allMarks(stray).empty());
    }
}

} // namespace
} // namespace ttt3d::terminal
