// The cells a terminal is sent: only those that changed, each in the colours the terminal
// shows, the text screen's characters and colours as the machine holds them.
#include "frontend/terminal/private/CellGrid.h"

#include "machine/ScreenState.h"

#include <gtest/gtest.h>

#include <string>

namespace ttt3d::terminal {
namespace {

// Builds a one-row grid with a cell for each char and leaves the colours and blink at the cell's
// defaults, which the tests below expect to be sent as 170,170,170 on black, steady. The cast
// widens each char directly, so text must be ASCII.
CellGrid gridOf(const std::string& text) {
    CellGrid grid;
    grid.resize(static_cast<int>(text.size()), 1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        grid.cells[i].symbol = static_cast<char32_t>(text[i]);
    }
    return grid;
}

TEST(CellGrid, OnlyTheCellsThatChangedAreSent) {
    CellGrid shown;
    std::string out;
    // paintChanges also brings shown up to date, which is why the same grid sends nothing the
    // second time. The order of the calls in this test therefore matters.
    paintChanges(gridOf("abcd"), shown, Colours::direct, 3, 2, out);
    EXPECT_EQ(out, "\x1b[2;3H\x1b[0;38;2;170;170;170;48;2;0;0;0mabcd") << "all, when unknown";
    out.clear();
    paintChanges(gridOf("abcd"), shown, Colours::direct, 3, 2, out);
    EXPECT_EQ(out, "") << "nothing changed";
    CellGrid changed = gridOf("aXcY");
    changed.at(3, 0).foreground = 0xFFFF55;
    changed.at(3, 0).blink = Blink::blinking;
    paintChanges(changed, shown, Colours::direct, 3, 2, out);
    // Cells 1 and 3 differ from "abcd". With the left edge at column 3 they stand at columns 4 and
    // 6, and the unchanged c between them makes a second move necessary. The 5 in the second pen
    // is the blink.
    EXPECT_EQ(out, "\x1b[2;4H\x1b[0;38;2;170;170;170;48;2;0;0;0mX"
                   "\x1b[2;6H\x1b[0;5;38;2;255;255;85;48;2;0;0;0mY");
    out.clear();
    // A symbol beyond ASCII goes as UTF-8; neighbours in one pen go at one move.
    CellGrid symbols = gridOf("aXcY");
    symbols.at(1, 0).symbol = U'\U0001FB00';
    symbols.at(2, 0).symbol = U'\u2580';
    // Copying the whole cell gives both neighbours the same pen, so a single move and pen cover
    // all three changed cells.
    symbols.at(3, 0) = symbols.at(2, 0);
    paintChanges(symbols, shown, Colours::direct, 1, 1, out);
    EXPECT_EQ(out, "\x1b[1;2H\x1b[0;38;2;170;170;170;48;2;0;0;0m\xf0\x9f\xac\x80\xe2\x96\x80"
                   "\xe2\x96\x80");
}

TEST(CellGrid, ColoursAreSentAsTheTerminalShowsThem) {
    // In the 256-colour cases, 130 is 16 + 36 * 3 + 6 * 1 + 0 in the colour cube, while 240 lies
    // on the grey ramp.
    const struct {
        std::uint32_t rgb;
        Layer layer;
        Colours colours;
        const char* sgr;
    } cases[] = {
        {0x5555FF, Layer::foreground, Colours::direct, "38;2;85;85;255"},
        {0x0000AA, Layer::background, Colours::direct, "48;2;0;0;170"},
        {0x000000, Layer::foreground, Colours::indexed256, "38;5;16"},
        {0xFFFFFF, Layer::background, Colours::indexed256, "48;5;231"},
        {0xAA5500, Layer::foreground, Colours::indexed256, "38;5;130"},
        {0x555555, Layer::foreground, Colours::indexed256, "38;5;240"},
        // The adapter's blue is ANSI's 4, its brown ANSI's 3 (yellow), its yellow the bright 3.
        {0x0000AA, Layer::foreground, Colours::indexed16, "34"},
        {0xAA5500, Layer::background, Colours::indexed16, "43"},
        {0xFFFF55, Layer::foreground, Colours::indexed16, "93"},
        {0x555555, Layer::background, Colours::indexed16, "100"},
        {0x0101A0, Layer::foreground, Colours::indexed16, "34"},
    };
    for (const auto& c : cases) {
        // appendColour adds bare parameters to the end of out, so each case needs an empty string.
        std::string out;
        appendColour(c.rgb, c.layer, c.colours, out);
        EXPECT_EQ(out, c.sgr) << std::hex << c.rgb;
    }
}

TEST(CellGrid, TextScreenCellsHoldTheMachinesCharactersAndColours) {
    machine::ScreenState screen;
    screen.textCells[0] = {'A', 14, 1};
    screen.textCells[1] = {'\x01', 7, 0};
    // Index 81 is row 1, column 1 of an 80-column screen. Adding 16 to the foreground makes the
    // character blink, leaving colour 4, red.
    screen.textCells[81] = {'z', 16 + 4, 2};
    CellGrid grid;
    textScreenCells(screen, grid);
    // The size is asserted first because the at() calls below rely on it.
    ASSERT_EQ(grid.columns, machine::textColumns);
    ASSERT_EQ(grid.rows, machine::screenRows);
    EXPECT_EQ(grid.at(0, 0), (Cell{U'A', 0xFFFF55, 0x0000AA, Blink::steady}));
    EXPECT_EQ(grid.at(1, 0).symbol, U' ') << "no glyph, a blank";
    EXPECT_EQ(grid.at(1, 1), (Cell{U'z', 0xAA0000, 0x00AA00, Blink::blinking}));
}

} // namespace
} // namespace ttt3d::terminal
