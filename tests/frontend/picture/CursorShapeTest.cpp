// The cursor's place, size and colour on the text and the graphics screen.
#include "frontend/picture/CursorShape.h"

#include "machine/ScreenImage.h"

#include <gtest/gtest.h>

#include <memory>

namespace ttt3d::frontend {
namespace {

TEST(CursorShape, TheUnderlineOfItsCellClampedOntoTheScreen) {
    struct Case {
        machine::ScreenMode mode;
        int row, column; // as the machine counts, from 1
        PixelBox box;
    };
    const Case cases[] = {
        {machine::ScreenMode::text, 1, 1, {0, 6, 8, 2}},
        {machine::ScreenMode::text, 2, 3, {16, 14, 8, 2}},
        // Past the last column once it is written; off the screen either way.
        {machine::ScreenMode::text, 25, 81, {632, 198, 8, 2}},
        {machine::ScreenMode::text, 30, 0, {0, 198, 8, 2}},
        {machine::ScreenMode::graphics, 25, 41, {312, 198, 8, 2}},
    };
    auto screen = std::make_unique<machine::ScreenState>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
        screen->mode = c.mode;
        screen->cursorRow = c.row;
        screen->cursorColumn = c.column;
        const PixelBox box = cursorBox(*screen);
        EXPECT_EQ(box.x, c.box.x);
        EXPECT_EQ(box.y, c.box.y);
        EXPECT_EQ(box.width, c.box.width);
        EXPECT_EQ(box.height, c.box.height);
    }
}

TEST(CursorShape, ColouredAsTheTextOfItsCellOrColourThreeOfTheGraphics) {
    auto screen = std::make_unique<machine::ScreenState>();
    screen->cursorRow = 2;
    screen->cursorColumn = 3;
    screen->textCells[machine::textColumns + 2].foreground = 14;
    EXPECT_EQ(cursorColour(*screen), machine::adapterColours[14]);
    // A blinking colour draws its cursor in the colour without the blink.
    screen->textCells[machine::textColumns + 2].foreground = 16 + 4;
    EXPECT_EQ(cursorColour(*screen), machine::adapterColours[4]);
    screen->mode = machine::ScreenMode::graphics;
    EXPECT_EQ(cursorColour(*screen), machine::adapterColours[machine::shownColour(*screen, 3)]);
}

TEST(CursorShape, WantedWhileALineIsReadUnlessHidden) {
    auto screen = std::make_unique<machine::ScreenState>();
    for (const bool reading : {false, true}) {
        for (const bool visible : {false, true}) {
            screen->readingInput = reading;
            screen->cursorVisible = visible;
            EXPECT_EQ(cursorWanted(*screen), reading && visible) << reading << visible;
        }
    }
}

} // namespace
} // namespace ttt3d::frontend
