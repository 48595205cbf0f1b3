// The text console as the game relies on it: where text lands, when the screen scrolls, and
// how a typed line becomes an answer.
#include "support/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ttt3d::machine {
namespace {

using test::TestMachine;

// The scroll drops row 1 and moves the others up by one: "second" goes from row 2 to 1 and
// "bottom" from 24 to 23. Row 25 lies outside the scrolled part and keeps its text.
TEST(TextConsole, LineEndOnRow24ScrollsRowsOneTo24) {
    TestMachine t;
    TextConsole& c = t.machine->console;
    c.setTextMode();
    // While the key line is shown, locating row 25 is error 5, so it has to be hidden before the
    // text below can go there.
    c.hideKeyLine();
    c.locate(1, 1);
    c.printText("first");
    c.locate(2, 1);
    c.printText("second");
    c.locate(25, 1);
    c.printText("key line");
    c.locate(24, 1);
    c.printText("bottom", LineEnd::newLine);
    EXPECT_EQ(t.row(1), "second");
    EXPECT_EQ(t.row(23), "bottom");
    EXPECT_EQ(t.row(24), "");
    EXPECT_EQ(t.row(25), "key line");
    EXPECT_EQ(t.machine->screen.cursorRow, 24);
    EXPECT_EQ(t.machine->screen.cursorColumn, 1);
}

// The cursor ends on row 24, the row the scroll has just freed, so the next text does not
// overwrite the message on row 25.
TEST(TextConsole, LineEndOnRow25ScrollsTheRowsAboveButNotItself) {
    TestMachine t;
    TextConsole& c = t.machine->console;
    t.machine->graphics.setGraphicsMode();
    c.hideKeyLine();
    c.locate(2, 1);
    c.printText("upper");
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
    // The graphics screen has 40 columns: A, B and C take 38 to 40, and D and E go on from column
    // 1 of row 2.
    c.locate(1, 38);
    c.printText("ABCDE");
    EXPECT_EQ(t.row(1), std::string(37, ' ') + "ABC");
    EXPECT_EQ(t.row(2), "DE");

    // A row filled to its last column and then ended gives no empty row between.
    c.locate(5, 1);
    // Forty characters fill row 5 exactly. The wrap and the line end must count as one step, or
    // "next" would land on row 7.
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
            // Colour 2 belongs to neither ink nor paper, so a pixel the text fails to write shows
            // up below.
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
    // A cell left all in colour 0 would pass the check in the loop; this one makes sure a letter
    // was drawn, without fixing its exact shape.
    EXPECT_GT(ink, 8);
}

TEST(TextConsole, TabToPastItsColumnStartsANewLine) {
    TestMachine t;
    TextConsole& c = t.machine->console;
    c.setTextMode();
    c.locate(5, 10);
    // Column 10 is already past 5, so the cursor moves to column 5 of row 6. The next call goes
    // from 5 to 9 and can stay on that row.
    c.tabTo(5);
    EXPECT_EQ(t.machine->screen.cursorRow, 6);
    EXPECT_EQ(t.machine->screen.cursorColumn, 5);
    c.tabTo(9);
    EXPECT_EQ(t.machine->screen.cursorRow, 6);
    EXPECT_EQ(t.machine->screen.cursorColumn, 9);
}

// A number that is not negative has a blank where the minus sign would be. The brackets make both
// outer blanks visible: 5 shows as "[ 5 ]". -32768 is included because its positive counterpart
// does not fit sixteen bits.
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
        // Set where row 26 or a column is at fault, so that the shown key line cannot be what
        // raises the error.
        bool keyLineHidden;
    } cases[] = {{0, 1, false}, {25, 1, false}, {26, 1, true}, {1, 0, true}, {1, 81, true}};
    for (const auto& c : cases) {
        TestMachine t;
        t.machine->errors.install(&test::throwPlatformError, nullptr);
        t.machine->console.setTextMode();
        if (c.keyLineHidden) {
            t.machine->console.hideKeyLine();
        }
        // The installed handler turns a platform error into an exit status of 100 plus its number,
        // so 105 is error 5.
        EXPECT_EQ(t.run([&](Machine& m) { m.console.locate(c.row, c.column); }), 105)
            << c.row << "," << c.column;
    }
    // Column 41 fits the 80 columns of the text screen but not the 40 of the graphics screen: the
    // limit follows the mode.
    TestMachine graphics;
    graphics.machine->errors.install(&test::throwPlatformError, nullptr);
    graphics.machine->graphics.setGraphicsMode();
    EXPECT_EQ(graphics.run([](Machine& m) { m.console.locate(1, 41); }), 105);
}

// A refused line stays in the transcript, followed by the refusal and the question once more. A
// number out of range gets "Overflow" before "Redo from start"; an empty line is taken as 0.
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
        // No case expects -99, so an input that ends without an answer cannot pass for one.
        std::int16_t value = -99;
        t.run([&](Machine& m) { value = m.console.inputInteger(""); });
        t.host.lineEnded();
        EXPECT_EQ(value, c.value) << c.typed;
        EXPECT_EQ(t.host.transcript, c.transcript) << c.typed;
    }
}

// Backspace and 0x7f both take back the last character: "abx", Backspace, "c" gives "abc". On an
// empty line Backspace does nothing.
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
            // A comparison that holds adds 1, so this counts the refusals, and an unexpected one
            // fails the case even if the final answer is right.
            redos += line == "Redo from start";
        }
        EXPECT_EQ(redos, c.redos) << c.typed;
    }
}

// A line counts as text unless the caller passes another kind, while inputInteger reports a number
// by itself. The first answer is refused in each case, so the host must be told twice.
TEST(TextConsole, EachInputTellsTheHostWhatItAsksForEveryTimeItIsAsked) {
    const struct {
        const char* name;
        const char* typed; // a refused answer first, then one taken
        std::function<void(Machine&)> ask;
        InputKind kind;
    } cases[] = {
        {"a line", "a,b\nok\n", [](Machine& m) { m.console.inputLine("Name"); }, InputKind::text},
        {"a line of digits", "1,2\n123\n",
         [](Machine& m) { m.console.inputLine("Which box [RCB]", InputKind::number); },
         InputKind::number},
        {"a number", "x\n2\n", [](Machine& m) { m.console.inputInteger(""); }, InputKind::number},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestMachine t(c.typed);
        t.machine->console.setTextMode();
        t.run(c.ask);
        EXPECT_EQ(t.host.inputKinds, (std::vector{c.kind, c.kind})) << "asked again after Redo";
    }
}

// The x is rubbed out of both the screen row and the transcript before the 3 takes its place,
// leaving 123. Enter then moves the cursor to row 2.
TEST(TextConsole, EchoAndBackspaceShowOnTheScreen) {
    TestMachine t("12x\b3\n");
    t.machine->console.setTextMode();
    t.run([](Machine& m) { m.console.inputLine("Which box [RCB]"); });
    EXPECT_EQ(t.row(1), "Which box [RCB]? 123");
    EXPECT_EQ(t.host.transcript.back(), "Which box [RCB]? 123");
    EXPECT_EQ(t.machine->screen.cursorRow, 2);
}

// A key the machine cannot type gives the beep of a full line and types nothing, on both
// screens; keys refused one after another beep once.
TEST(TextConsole, AKeyThatCannotBeTypedBeepsAndTypesNothing) {
    // This mark among the typed keys stands for one the machine cannot type. It is a string so
    // that it can be joined to the others.
    const std::string e(1, static_cast<char>(test::TestHost::untypableMark));
    const struct {
        const char* name;
        std::string keys;
        const char* answer;
        // Refused keys in a row give one beep, and a key that does something in between starts a
        // new run: in "apart", Z and o separate three refused keys, so three beeps; Backspace
        // separates two.
        int beeps;
    } cases[] = {
        {"one", "Zo" + e + "\n", "Zo", 1},
        {"held down", "Zo" + e + e + e + "\n", "Zo", 1},
        {"apart", e + "Z" + e + "o" + e + "\n", "Zo", 3},
        {"after Backspace", "Zo" + e + "\b" + e + "\n", "Z", 2},
        {"at the end of a full line", std::string(255, 'a') + e + "\n", nullptr, 1},
    };
    for (const ScreenMode mode : {ScreenMode::text, ScreenMode::graphics}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (mode == ScreenMode::text ? " text" : " graphics"));
            TestMachine t(c.keys);
            if (mode == ScreenMode::graphics) {
                t.machine->graphics.setGraphicsMode();
            } else {
                t.machine->console.setTextMode();
            }
            std::string answer;
            t.run([&](Machine& m) { answer = m.console.inputLine(""); });
            // No answer is given for the overlong line, because the two screens take different
            // numbers of its characters; its beep is still counted.
            if (c.answer != nullptr) {
                EXPECT_EQ(answer, c.answer);
                EXPECT_EQ(t.host.transcript.back(), std::string("? ") + c.answer);
            }
            int beeps = 0;
            for (const auto& tone : t.host.tones) {
                beeps += tone.hertz == beepHertz && tone.length == beepLength;
            }
            EXPECT_EQ(beeps, c.beeps);
        }
    }
}

// Of 300 characters the last 45 are dropped, but Enter still ends the line.
TEST(TextConsole, InputStopsTakingCharactersAt255) {
    TestMachine t(std::string(300, 'a') + "\n");
    t.machine->console.setTextMode();
    std::size_t length = 0;
    t.run([&](Machine& m) { length = m.console.inputLine("").size(); });
    EXPECT_EQ(length, 255u);
}

TEST(TextConsole, TheCursorShowsWhileALineIsTypedOnBothScreensAndHidesAfter) {
    for (const ScreenMode mode : {ScreenMode::text, ScreenMode::graphics}) {
        TestMachine t;
        Machine& m = *t.machine;
        if (mode == ScreenMode::graphics) {
            m.graphics.setGraphicsMode();
        }
        bool shownAtTheKey = false;
        // The host calls this when it has no keys left, here at the first key asked for. The flags
        // must be read at that moment, since they are down again once inputInteger returns.
        t.host.refill = [&] {
            shownAtTheKey = m.screen.readingInput && m.screen.cursorVisible;
            return std::string("5\n");
        };
        // Hiding the cursor first means that the input itself has to show it.
        m.console.locate(3, 2, CursorChange::hide);
        m.console.inputInteger("");
        EXPECT_TRUE(shownAtTheKey) << "even where the program hid it";
        EXPECT_FALSE(m.screen.readingInput);
        EXPECT_FALSE(m.screen.cursorVisible) << "hidden once the line is read";
    }
}

// Rows 1..22 of the graphics screen covered with lines in every colour, as a board would be.
void drawPicture(Machine& m) {
    // The lines lie three pixels apart. A scroll by one text row moves them by 8, which is no
    // multiple of 3, so the moved picture cannot match the old one.
    for (int y = 0; y < 22 * cellSize; y += 3) {
        m.graphics.drawLine(0, y, raster::screenWidth - 1, y, 1 + y % 3);
    }
    m.console.locate(1, 22, CursorChange::hide);
    m.console.printText("1   2   3   4");
}

// Pixels are stored row by row from the top, so the first `rows` text rows are one unbroken
// stretch at the start. The cast gives the signed type that iterator arithmetic uses.
bool samePixels(const raster::Canvas& a, const raster::Canvas& b, int rows) {
    const auto end = static_cast<std::ptrdiff_t>(rows) * cellSize * raster::screenWidth;
    return std::equal(a.pixels.begin(), a.pixels.begin() + end, b.pixels.begin());
}

// The screen after a question on row 23 of a full graphics screen, and what it asked for.
struct Asked {
    std::unique_ptr<ScreenState> atTheQuestionAgain; // null when it was asked once
    // Copies of the screen, because the machine they come from is gone when askOnRow23 returns.
    std::unique_ptr<ScreenState> after;
    std::string answer;
    int beeps = 0;
};

// Types keys at the question and, if they run out before it is answered, keysAgain. Both kinds of
// input give their answer as a string, so one table can serve them.
Asked askOnRow23(bool integer, const std::string& keys, const std::string& keysAgain) {
    TestMachine t(keys);
    Machine& m = *t.machine;
    m.graphics.setGraphicsMode();
    drawPicture(m);
    Asked asked;
    // A refused line uses up the first keys, so this call comes when the question stands there
    // again: the screen is copied before the new keys change it. A second call, or one with
    // nothing more to type, returns no keys.
    t.host.refill = [&] {
        if (asked.atTheQuestionAgain != nullptr || keysAgain.empty()) {
            return std::string();
        }
        asked.atTheQuestionAgain = std::make_unique<ScreenState>(m.screen);
        return keysAgain;
    };
    m.console.locate(23, 3, CursorChange::hide);
    asked.answer = integer ? std::to_string(m.console.inputInteger("Which box [RCB]"))
                           : std::string(m.console.inputLine("Which box [RCB]"));
    asked.after = std::make_unique<ScreenState>(m.screen);
    for (const auto& tone : t.host.tones) {
        // No music is played here, so a tone with a pitch must be a beep.
        asked.beeps += tone.hertz > 0;
    }
    return asked;
}

TEST(TextConsole, NothingTypedOnTheGraphicsScreenMovesThePicture) {
    // The question starts in column 3 and takes 17 characters with its "? ", so typing begins in
    // column 20. Twenty characters fill columns 20 to 39 and the last column stays free. The other
    // 70 of the 90 keys are refused with one beep.
    const std::string seven20(20, '7');
    const struct {
        const char* name;
        bool integer;
        std::string refused; // typed first: refused, or longer than the row takes
        std::string accepted;
        const char* refusalRow; // row 24 when the question is asked again
        std::string answer;
        int beeps;
    } cases[] = {
        {"comma", false, "1,2\n", "123\n", "Redo from start", "123", 0},
        {"overflow", true, "99999\n", "5\n", "Overflow Redo from start", "5", 0},
        {"not a number", true, "1,2\n", "5\n", "Redo from start", "5", 0},
        {"90 characters", false, std::string(90, '7') + "\n", "", nullptr, seven20, 1},
        {"90 characters and a comma", false, "7," + std::string(88, '7') + "\n", "123\n",
         "Redo from start", "123", 1},
        {"full row, then room again", false, std::string(25, '7') + "\b\b4\n", "", nullptr,
         std::string(18, '7') + "4", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Asked asked = askOnRow23(c.integer, c.refused, c.accepted);
        // The comparison run types just the final answer. Where nothing was refused, that is what
        // the row kept of the keys: 20 sevens out of 90, or 18 sevens and a 4 after two
        // Backspaces.
        const std::string answerTyped = c.accepted.empty() ? c.answer + "\n" : c.accepted;
        const Asked plain = askOnRow23(c.integer, answerTyped, "");

        EXPECT_EQ(asked.answer, c.answer);
        EXPECT_EQ(asked.beeps, c.beeps);
        if (c.refusalRow != nullptr) {
            // Stops the test here if the question was not repeated, as the next line follows the
            // pointer.
            ASSERT_NE(asked.atTheQuestionAgain, nullptr);
            const ScreenState& again = *asked.atTheQuestionAgain;
            const auto rows = test::TestHost::rows(again);
            EXPECT_EQ(rows[22], "  Which box [RCB]?") << "asked again in its place";
            EXPECT_EQ(rows[23], c.refusalRow);
            // The picture's 22 rows alone: the rows below hold the open question and the refusal,
            // which the answered screen no longer shows.
            EXPECT_TRUE(samePixels(again.canvas, plain.after->canvas, 22));
            EXPECT_EQ(again.cursorRow, 23);
            EXPECT_EQ(again.cursorColumn, 20);
        } else {
            EXPECT_EQ(asked.atTheQuestionAgain, nullptr);
        }
        // Once answered, nothing is left of the refusal or the refused keys: the screen is
        // the one a plain answer leaves, and the picture is where it was.
        EXPECT_TRUE(samePixels(asked.after->canvas, plain.after->canvas, screenRows));
        EXPECT_EQ(test::TestHost::rows(*asked.after), test::TestHost::rows(*plain.after));
        EXPECT_EQ(asked.after->cursorRow, 24);
    }
}

// Printing a line end on row 24 scrolls, but Enter at an input there must not. The typed line
// stays, and the cursor goes back to column 1 of the same row.
TEST(TextConsole, AnswerOnRow24OfTheGraphicsScreenDoesNotScroll) {
    TestMachine t("12345\n");
    Machine& m = *t.machine;
    m.graphics.setGraphicsMode();
    drawPicture(m);
    // Taken after the picture is drawn and before the question, so a difference can come only from
    // the input.
    const raster::Canvas before = m.screen.canvas;
    m.console.locate(24, 1, CursorChange::hide);
    m.console.inputLine("");
    EXPECT_TRUE(samePixels(m.screen.canvas, before, 22));
    EXPECT_EQ(t.row(24), "? 12345");
    EXPECT_EQ(m.screen.cursorRow, 24);
    EXPECT_EQ(m.screen.cursorColumn, 1);
}

TEST(TextConsole, ClearScreenBlanksEveryRowInTheBackgroundColour) {
    TestMachine t;
    TextConsole& c = t.machine->console;
    c.setTextMode();
    c.hideKeyLine();
    // With the key line hidden, row 25 belongs to what is cleared; the x would give away a clear
    // that stops at row 24.
    c.locate(25, 1);
    c.printText("x");
    c.setTextColour(0, 4, 0);
    c.clearScreen();
    for (const TextCell& cell : t.machine->screen.textCells) {
        ASSERT_EQ(cell.character, ' ');
        // Blanks must carry the background set just before, 4, and not the 0 of a fresh colour
        // setting. ASSERT ends the test at the first wrong cell.
        ASSERT_EQ(cell.background, 4);
    }
    EXPECT_EQ(t.machine->screen.cursorRow, 1);
}

} // namespace
} // namespace ttt3d::machine
