// The text console as the game relies on it: where text lands, when the screen scrolls, and
// how a typed line becomes an answer.
#include "support/TestHost.h"

#include <gtest/gtest.h>

namespace ttt3d {
namespace {

using test::TestMachine;

TEST(TextConsole, LineEndOnRow24ScrollsRowsOneTo24) {
    TestMachine t;
    TextConsole& c = t.machine->console;
    c.setTextMode();
    // Row 25 can be located only once the key line is hidden. With it still shown, the locate to
    // row 25 below would raise error 5.
    c.hideKeyLine();
    c.locate(1, 1);
    c.printText("first");
    c.locate(2, 1);
    c.printText("second");
    c.locate(25, 1);
    c.printText("key line");
    c.locate(24, 1);
    // The line end moves rows 1 to 24 up by one: "first" drops off the top, "second" goes from row
    // 2 to row 1 and "bottom" from row 24 to row 23. Row 25 takes no part, so the cursor stays on
    // row 24, which is now empty.
    c.printText("bottom", LineEnd::newLine);
    EXPECT_EQ(t.row(1), "second");
    EXPECT_EQ(t.row(23), "bottom");
    EXPECT_EQ(t.row(24), "");
    EXPECT_EQ(t.row(25), "key line");
    EXPECT_EQ(t.machine->screen.cursorRow, 24);
    EXPECT_EQ(t.machine->screen.cursorColumn, 1);
}

TEST(TextConsole, LineEndOnRow25ScrollsTheRowsAboveButNotItself) {
    TestMachine t;
    TextConsole& c = t.machine->console;
    t.machine->graphics.setGraphicsMode();
    c.hideKeyLine();
    c.locate(2, 1);
    c.printText("upper");
    // Starting at column 3 leaves columns 1 and 2 blank, hence the two leading spaces expected
    // below. The line end moves "upper" from row 2 to row 1 while row 25 keeps its text, and the
    // cursor comes to rest on row 24.
    c.locate(25, 3);
    c.printText("One moment..", LineEnd::newLine);
    EXPECT_EQ(t.row(1), "upper");
    EXPECT_EQ(t.row(25), "  One moment..");
    EXPECT_EQ(t.machine->screen.cursorRow, 24);
}

TEST(TextConsole, TextPastTheLastColumnGoesOnAtTheNextRow) {
    TestMachine t;
    TextConsole& c = t.machine->console;
    t.machine->graphics.setGraphicsMode();
    // Graphics rows have 40 columns, so columns 38 to 40 take "ABC" and "DE" goes on from column 1
    // of row 2.
    c.locate(1, 38);
    c.printText("ABCDE");
    EXPECT_EQ(t.row(1), std::string(37, ' ') + "ABC");
    EXPECT_EQ(t.row(2), "DE");

    // A row filled to its last column and then ended gives no empty row between.
    c.locate(5, 1);
    // The forty characters fill row 5 exactly. Wrapping and the line end together must advance one
    // row only, or "next" would land on row 7.
    c.printText(std::string(40, 'x'), LineEnd::newLine);
    c.printText("next");
    EXPECT_EQ(t.row(6), "next");
}

TEST(TextConsole, GraphicsTextIsDrawnInColourThreeOnZero) {
    TestMachine t;
    t.machine->graphics.setGraphicsMode();
    raster::Canvas& canvas = t.machine->screen.canvas;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The cell is filled with colour 2 beforehand, so a pixel that the character leaves
            // unpainted shows up as neither 0 nor 3.
            raster::setPixel(canvas, x, y, 2);
        }
    }
    t.machine->console.locate(1, 1);
    t.machine->console.printText("H");
    int ink = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const int p = raster::pixel(canvas, x, y);
            EXPECT_TRUE(p == 0 || p == 3);
            ink += p == 3;
        }
    }
    // An entirely blank cell would pass the colour check above, so some pixels in colour 3 are
    // required too.
    EXPECT_GT(ink, 8);
}

TEST(TextConsole, TabToPastItsColumnStartsANewLine) {
    TestMachine t;
    TextConsole& c = t.machine->console;
    c.setTextMode();
    c.locate(5, 10);
    // Column 5 lies behind the cursor at column 10, so the tab goes to column 5 of the next row.
    // Column 9 is still ahead after that, and the second tab stays on row 6.
    c.tabTo(5);
    EXPECT_EQ(t.machine->screen.cursorRow, 6);
    EXPECT_EQ(t.machine->screen.cursorColumn, 5);
    c.tabTo(9);
    EXPECT_EQ(t.machine->screen.cursorRow, 6);
    EXPECT_EQ(t.machine->screen.cursorColumn, 9);
}

// A number that is not negative gets a blank where the minus sign would stand. The brackets make
// both blanks visible, as the row text compared here carries no blanks at its end.
TEST(TextConsole, PrintNumberHasASignPlaceAndATrailingBlank) {
    const struct {
        std::int16_t number;
        const char* shown;
    } cases[] = {{0, " 0 "}, {5, " 5 "}, {-3, "-3 "}, {-32768, "-32768 "}, {32767, " 32767 "}};
    for (const auto& c : cases) {
        TestMachine t;
        t.machine->console.setTextMode();
        t.machine->console.printText("[");
        t.machine->console.printNumber(c.number);
        t.machine->console.printText("]");
        EXPECT_EQ(t.row(1), std::string("[") + c.shown + "]") << c.number;
    }
}

TEST(TextConsole, LocateOutsideTheScreenIsError5) {
    const struct {
        int row, column;
        bool keyLineHidden;
    } cases[] = {{0, 1, false}, {25, 1, false}, {26, 1, true}, {1, 0, true}, {1, 81, true}};
    for (const auto& c : cases) {
        TestMachine t;
        t.machine->errors.install(&test::throwPlatformError, nullptr);
        t.machine->console.setTextMode();
        if (c.keyLineHidden) {
            t.machine->console.hideKeyLine();
        }
        EXPECT_EQ(t.run([&](Machine& m) { m.console.locate(c.row, c.column); }), 105)
            << c.row << "," << c.column;
    }
    TestMachine graphics;
    graphics.machine->errors.install(&test::throwPlatformError, nullptr);
    graphics.machine->graphics.setGraphicsMode();
    // Column 41 is valid in text mode but is the first one past the edge of a 40-column graphics
    // row.
    EXPECT_EQ(graphics.run([](Machine& m) { m.console.locate(1, 41); }), 105);
}

// A refused line prints "Redo from start" and asks again, after "Overflow" when the number does
// not fit 16 bits. Fractions round to the nearest integer with halves away from zero, so 2.5 gives
// 3 and -2.5 gives -3. The range applies to the rounded value: 32767.4 is accepted as 32767, but
// 32767.5 would become 32768 and overflows. An empty line counts as 0.
TEST(TextConsole, InputIntegerRefusesWhatIsNotOneNumber) {
    const struct {
        const char* typed;
        std::vector<std::string> transcript;
        std::int16_t value;
    } cases[] = {
        {"abc\n7\n", {"? abc", "Redo from start", "? 7"}, 7},
        {"1,2\n2\n", {"? 1,2", "Redo from start", "? 2"}, 2},
        {"99999\n-5\n", {"? 99999", "Overflow", "Redo from start", "? -5"}, -5},
        {"\n", {"?"}, 0},
        {"  12  \n", {"?   12"}, 12},
        {"2.5\n", {"? 2.5"}, 3},
        {"-2.5\n", {"? -2.5"}, -3},
        {"1e2\n", {"? 1e2"}, 100},
        {"32767.4\n", {"? 32767.4"}, 32767},
        {"32767.5\n1\n", {"? 32767.5", "Overflow", "Redo from start", "? 1"}, 1},
        {"1 2\n\n", {"? 1 2", "Redo from start", "?"}, 0},
    };
    for (const auto& c : cases) {
        TestMachine t(c.typed);
        t.machine->console.setTextMode();
        // No case expects -99, so a run that ends before the assignment cannot pass.
        std::int16_t value = -99;
        t.run([&](Machine& m) { value = m.console.inputInteger(""); });
        t.host.lineEnded();
        EXPECT_EQ(value, c.value) << c.typed;
        EXPECT_EQ(t.host.transcript, c.transcript) << c.typed;
    }
}

// Quotes keep outer blanks and commas as part of the answer, and the closing quote may be absent.
// Text after a closing quote is refused just like an unquoted comma. Both 0x08 and 0x7F erase the
// last character, and erasing on an empty line does nothing.
TEST(TextConsole, InputLineTrimsUnquotesAndRefusesAComma) {
    const struct {
        const char* typed;
        const char* answer;
        int redos;
    } cases[] = {
        {"  Bob Smith  \n", "Bob Smith", 0},
        {"\"  a, b \"\n", "  a, b ", 0},
        {"\"open\n", "open", 0},
        {"a,b\nok\n", "ok", 1},
        {"\"x\" y\nz\n", "z", 1},
        {"abx\bc\n", "abc", 0},
        {"\b\bq\x7f\n", "", 0},
        {"\n", "", 0},
    };
    for (const auto& c : cases) {
        TestMachine t(c.typed);
        t.machine->console.setTextMode();
        std::string answer = "unset";
        t.run([&](Machine& m) { answer = std::string(m.console.inputLine("Name")); });
        EXPECT_EQ(answer, c.answer) << c.typed;
        int redos = 0;
        for (const auto& line : t.host.transcript) {
            redos += line == "Redo from start";
        }
        EXPECT_EQ(redos, c.redos) << c.typed;
    }
}

TEST(TextConsole, EchoAndBackspaceShowOnTheScreen) {
    // The backspace takes back the "x" on the screen and in the transcript alike, leaving "123"
    // after the prompt and its "? ". The Enter key then moves the cursor to row 2.
    TestMachine t("12x\b3\n");
    t.machine->console.setTextMode();
    t.run([](Machine& m) { m.console.inputLine("Which box [RCB]"); });
    EXPECT_EQ(t.row(1), "Which box [RCB]? 123");
    EXPECT_EQ(t.host.transcript.back(), "Which box [RCB]? 123");
    EXPECT_EQ(t.machine->screen.cursorRow, 2);
}

TEST(TextConsole, InputStopsTakingCharactersAt255) {
    // The last 45 characters are dropped, yet the line end after them must still be taken, or the
    // input would never finish.
    TestMachine t(std::string(300, 'a') + "\n");
    t.machine->console.setTextMode();
    std::size_t length = 0;
    t.run([&](Machine& m) { length = m.console.inputLine("").size(); });
    EXPECT_EQ(length, 255u);
}

TEST(TextConsole, InputWithNoKeysLeftEndsTheProgram) {
    // The keys stop without a line end, so the unfinished "12" is not returned as an answer; the
    // run ends with the host's own status instead.
    TestMachine t("12");
    t.machine->console.setTextMode();
    EXPECT_EQ(t.run([](Machine& m) { m.console.inputLine(""); }), HeadlessHost::keysRanOutStatus);
}

TEST(TextConsole, ClearScreenBlanksEveryRowInTheBackgroundColour) {
    TestMachine t;
    TextConsole& c = t.machine->console;
    c.setTextMode();
    c.hideKeyLine();
    // Text on row 25 shows that clearing reaches the bottom row as well, since the loop below
    // checks the cells of the whole screen.
    c.locate(25, 1);
    c.printText("x");
    c.setTextColour(0, 4, 0);
    c.clearScreen();
    for (const TextCell& cell : t.machine->screen.textCells) {
        ASSERT_EQ(cell.character, ' ');
        ASSERT_EQ(cell.background, 4);
    }
    EXPECT_EQ(t.machine->screen.cursorRow, 1);
}

TEST(TextConsole, EndProgramRestoresTheTextScreenAndEndsWithZero) {
    TestMachine t;
    // Starting from graphics mode gives endProgram a mode to change back.
    t.machine->graphics.setGraphicsMode();
    EXPECT_EQ(t.run([](Machine& m) { m.console.endProgram(); }), 0);
    EXPECT_EQ(t.machine->screen.mode, ScreenMode::text);
}

} // namespace
} // namespace ttt3d
