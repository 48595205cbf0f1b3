// The terminal's answers and environment read as what it shows.
#include "frontend/terminal/private/TerminalProbe.h"

#include <gtest/gtest.h>

namespace ttt3d::terminal {
namespace {

TEST(TerminalProbe, AnswersTellTheImageProtocolsAndTheCellSize) {
    // The size reply gives height before width, so 6;20;10 is a cell 10 wide and 20 high. In the
    // attributes reply a 4 after the first number means sixel, and its closing c makes the answers
    // complete, even when no other reply came. The two long numbers are 2^32 + 10 and 2^32 + 4:
    // cut to 32 bits they would pass for a width of 10 and for sixel.
    const struct {
        const char* name;
        const char* answers;
        bool complete, kitty, sixel;
        int cellWidth, cellHeight;
    } cases[] = {
        {"xterm -ti vt340", "\x1b[6;20;10t\x1b[?63;1;2;4;6;9;15;22c", true, false, true, 10, 20},
        {"kitty", "\x1b_Gi=31;OK\x1b\\\x1b[6;18;9t\x1b[?62;c", true, true, false, 9, 18},
        {"tmux", "\x1b[?1;2c", true, false, false, 0, 0},
        {"a kitty error", "\x1b_Gi=31;ENOTSUPPORTED\x1b\\\x1b[?62;c", true, false, false, 0, 0},
        {"attribute 44 is no sixel", "\x1b[?62;44c", true, false, false, 0, 0},
        {"cut short", "\x1b[6;20;10t\x1b[?63;4", false, false, true, 10, 20},
        // Cells no real terminal has are no answer, however many digits they take.
        {"a cell of 2000 x 2000", "\x1b[6;2000;2000t\x1b[?62c", true, false, false, 0, 0},
        {"a cell of one pixel", "\x1b[6;1;1t\x1b[?62c", true, false, false, 0, 0},
        {"digits beyond an int", "\x1b[6;99999999999999999999;4294967306t\x1b[?62;4294967300c",
         true, false, false, 0, 0},
        {"nothing", "", false, false, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh traits for each row, so that a reply read in one cannot show up in the next.
        TerminalTraits traits;
        EXPECT_EQ(readAnswers(c.answers, traits), c.complete);
        EXPECT_EQ(traits.kittyImages, c.kitty);
        // Sixel counts only once the attributes reply has ended. The row cut short lists true, but
        // that value is not compared.
        if (c.complete) {
            EXPECT_EQ(traits.sixel, c.sixel);
        }
        EXPECT_EQ(traits.cellWidth, c.cellWidth);
        EXPECT_EQ(traits.cellHeight, c.cellHeight);
    }
}

TEST(TerminalProbe, OnlyWhatTheDrawingNeedsIsAsked) {
    // The attributes query comes last because its reply is what readAnswers takes as the end; the
    // replies to the earlier queries should be in by then.
    const std::string all =
        std::string(kittyQuery) + std::string(cellSizeQuery) + std::string(attributesQuery);
    const std::string sizes = std::string(cellSizeQuery) + std::string(attributesQuery);
    // Auto asks for the cell size even when the pixels are known. A named protocol needs no query
    // about support, so sixel asks only for a missing size, and symbols need nothing at all.
    const struct {
        const char* name;
        Graphics asked;
        bool inTmux, pixelsKnown;
        std::string queries;
    } cases[] = {
        {"auto", Graphics::automatic, false, false, all},
        {"auto, pixels known", Graphics::automatic, false, true, all},
        // tmux takes the kitty query for the pane's title.
        {"auto in tmux", Graphics::automatic, true, false, sizes},
        {"symbols", Graphics::symbols, false, false, ""},
        {"sixel, pixels unknown", Graphics::sixel, false, false, sizes},
        {"sixel, pixels known", Graphics::sixel, false, true, ""},
        {"kitty, pixels known", Graphics::kitty, false, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(probeQueries(c.asked, c.inTmux, c.pixelsKnown), c.queries);
    }
}

// The second argument wins over the terminal's name: xterm-256color with truecolor is direct, not
// indexed256. A null pointer stands for a variable that is not set, and with neither set the
// result is the 16 colours.
TEST(TerminalProbe, TheEnvironmentTellsTheColours) {
    EXPECT_EQ(coloursFor("xterm-256color", "truecolor"), Colours::direct);
    EXPECT_EQ(coloursFor("xterm-256color", "24bit"), Colours::direct);
    EXPECT_EQ(coloursFor("xterm-kitty", nullptr), Colours::direct);
    EXPECT_EQ(coloursFor("tmux-256color", nullptr), Colours::indexed256);
    EXPECT_EQ(coloursFor("xterm", nullptr), Colours::indexed16);
    EXPECT_EQ(coloursFor(nullptr, nullptr), Colours::indexed16);
}

TEST(TerminalProbe, AutoTakesSixelThenKittyThenSymbols) {
    TerminalTraits both;
    both.kittyImages = both.sixel = true;
    TerminalTraits kitty;
    kitty.kittyImages = true;
    EXPECT_EQ(chooseDrawing(Graphics::automatic, both), Drawing::sixel);
    EXPECT_EQ(chooseDrawing(Graphics::automatic, kitty), Drawing::kitty);
    EXPECT_EQ(chooseDrawing(Graphics::automatic, {}), Drawing::symbols);
    // Only auto looks at the traits. A named choice stands as it is, with sixel drawn where no
    // support was found and symbols where both protocols were.
    EXPECT_EQ(chooseDrawing(Graphics::sixel, {}), Drawing::sixel) << "asked for, it is sent";
    EXPECT_EQ(chooseDrawing(Graphics::symbols, both), Drawing::symbols);
}

} // namespace
} // namespace ttt3d::terminal
