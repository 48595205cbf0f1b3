// The opening dialogue on the text screen: where each text stands, in which colour, and how
// refused answers are answered.
#include "game/private/OpeningDialogue.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <vector>

namespace ttt3d {
namespace {

using test::GameHarness;

const machine::TextCell& cell(const GameHarness& h, int row, int column) {
    // Rows and columns count from 1, while the cells lie row after row from index 0: row 2, column
    // 15 is index textColumns + 14. The reference holds only while the harness lives.
    return h.t.machine->screen.textCells[(row - 1) * machine::textColumns + (column - 1)];
}

TEST(OpeningDialogue, FirstGameStandsOnItsRowsAndScrollsOnceAfterOneMoment) {
    // The keys run out at "Hit [ENTER] to start", after the scroll of "One moment..".
    GameHarness h("Bob\ny\n2\n");
    // A run yields 3 when a question finds no keys left and -1 when the function returns by
    // itself, so 3 shows that the dialogue is still waiting for the Enter.
    EXPECT_EQ(h.run([](GameSession& s) { runOpeningDialogue(s); }), 3);
    EXPECT_EQ(h.session->level, 2);
    EXPECT_EQ(h.session->playerName(), "Bob");
    // The rows are those after the one scroll: the level question was asked on row 21 and is read
    // here on row 20. A second scroll would move every text up again.
    const struct {
        int row;
        const char* text;
    } rows[] = {
        {2, "              WELCOME TO   T I C  -  T A C  -  T O E"},
        {4, "    My name is RORU and I will be your opponent"},
        {6, "What is your name? Bob"},
        {7, "Do you need instructions Bob"},
        {8, "? y"},
        {10, "  3-D TIC-TAC-TOE is played on four boards. You must get 4 in"},
        {15, "  You will play the 'X' and I will take 'O' and I let you play first"},
        {17, "  There are 2 versions available as follows:"},
        {18, "    1) Moderately hard to beat"},
        {19, "    2) Hardest to beat"},
        {20, "  Bob Which one would you like? 2"},
        {24, ""},
        {25, " Hit [ENTER] to start?"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(h.t.row(r.row), r.text) << "row " << r.row;
    }
    EXPECT_EQ(cell(h, 2, 15).foreground, 0);
    EXPECT_EQ(cell(h, 2, 15).background, 4);
    EXPECT_EQ(cell(h, 2, 28).foreground, 1);
    EXPECT_EQ(cell(h, 4, 5).foreground, 2);  // "My name is"
    EXPECT_EQ(cell(h, 4, 16).foreground, 1); // "RORU"
    EXPECT_EQ(cell(h, 17, 3).foreground, 2); // the level texts stay green in the first game
    EXPECT_EQ(cell(h, 1, 1).background, 4);
    EXPECT_EQ(h.t.machine->screen.border, 0);
    // The name and the instructions' answer are text; the level and the Enter numbers.
    using machine::InputKind;
    // The Enter's question is in the list although no key was left for it: its kind is noted even
    // when nothing answers.
    EXPECT_EQ(h.t.host.inputKinds, (std::vector{InputKind::text, InputKind::text, InputKind::number,
                                                InputKind::number}));
}

TEST(OpeningDialogue, SecondGameSkipsTheNameAndShowsTheLevelInBlue) {
    // With the flag true the first key line goes straight to the level question and the second to
    // the Enter. The dialogue then returns in graphics mode, so its texts are looked for in the
    // transcript.
    GameHarness h("1\n\n");
    h.session->firstGameFlag = true;
    h.session->setPlayerName("Bob");
    EXPECT_EQ(h.run([](GameSession& s) { runOpeningDialogue(s); }), -1);
    EXPECT_EQ(h.session->level, 1);
    EXPECT_EQ(h.t.machine->screen.mode, machine::ScreenMode::graphics);
    EXPECT_EQ(h.countTranscript("What is your name?"), 0);
    EXPECT_EQ(h.countTranscript("Bob Which one would you like? 1"), 1);
    EXPECT_EQ(h.countTranscript("My name is RORU and I will be your opponent"), 0);
}

TEST(OpeningDialogue, SecondGameRowsBeforeTheEnter) {
    // One key line less than above stops the run at the Enter, while the text rows can still be
    // read.
    GameHarness h("1\n");
    h.session->firstGameFlag = true;
    h.session->setPlayerName("Bob");
    EXPECT_EQ(h.run([](GameSession& s) { runOpeningDialogue(s); }), 3);
    EXPECT_EQ(h.t.row(2), "              WELCOME TO   T I C  -  T A C  -  T O E");
    EXPECT_EQ(h.t.row(4), "");
    EXPECT_EQ(h.t.row(20), "  Bob Which one would you like? 1");
    EXPECT_EQ(cell(h, 17, 3).foreground, 1);
}

TEST(OpeningDialogue, AnEmptyNameLeavesTheBlankBeforeTheLevelQuestion) {
    GameHarness h("\nn\n1\n");
    h.run([](GameSession& s) { runOpeningDialogue(s); });
    // An empty name is taken without asking again. The two blanks before the name and the one
    // after it remain, which makes three.
    EXPECT_EQ(h.t.row(20), "   Which one would you like? 1");
}

TEST(OpeningDialogue, InstructionsAnswerIsJudgedByItsFirstLetter) {
    // Capitals and leading blanks make no difference, and an empty line is refused like a wrong
    // letter. Of x, maybe and Y the first two are refused, so the question is printed three times.
    const struct {
        const char* answers;
        int refusals;
        bool instructions;
    } cases[] = {
        {"y\n", 0, true},     {"Yes\n", 0, true},  {" yes\n", 0, true},        {"N\n", 0, false},
        {"nope\n", 0, false}, {"\nn\n", 1, false}, {"x\nmaybe\nY\n", 2, true},
    };
    for (const auto& c : cases) {
        GameHarness h(std::string("Bob\n") + c.answers + "1\n");
        h.run([](GameSession& s) { runOpeningDialogue(s); });
        EXPECT_EQ(h.countTranscript("Please answer with a YES or NO"), c.refusals) << c.answers;
        EXPECT_EQ(h.countTranscript("  a row to win. (Horizonal, Vertical, or Diagonally)"),
                  c.instructions ? 1 : 0)
            << c.answers;
        EXPECT_EQ(h.countTranscript("Do you need instructions Bob"), c.refusals + 1) << c.answers;
    }
}

TEST(OpeningDialogue, ARefusedInstructionsAnswerBlanksRowsEightToTen) {
    GameHarness h("Bob\nq\n");
    EXPECT_EQ(h.run([](GameSession& s) { runOpeningDialogue(s); }), 3);
    // Asked again on row 8, the blanked rows 9 and 10 below it.
    EXPECT_EQ(h.t.row(8), "Do you need instructions Bob");
    // Nothing has scrolled yet, so the question and its question mark stand on rows 8 and 9, one
    // lower than the 7 and 8 of the first test.
    EXPECT_EQ(h.t.row(9), "?");
    EXPECT_EQ(h.t.row(10), "");
    EXPECT_EQ(h.beeps(), 1);
}

TEST(OpeningDialogue, LevelRefusals) {
    // A number other than 1 and 2 gets the first refusal, and an empty line is treated like 0.
    // Text that is no number, or a number too large such as 99999, gets the second instead.
    const struct {
        const char* answers;
        int chooseOnly;
        int redo;
        int level;
    } cases[] = {
        {"3\n2\n", 1, 0, 2},     {"0\n-1\n1\n", 2, 0, 1}, {"abc\n2\n", 0, 1, 2},
        {"99999\n1\n", 0, 1, 1}, {"\n2\n", 1, 0, 2},
    };
    for (const auto& c : cases) {
        GameHarness h(std::string("\nn\n") + c.answers + "\n");
        h.run([](GameSession& s) { runOpeningDialogue(s); });
        EXPECT_EQ(h.countTranscript("Please chose 1 or 2 only"), c.chooseOnly) << c.answers;
        EXPECT_EQ(h.countTranscript("Redo from start"), c.redo) << c.answers;
        EXPECT_EQ(h.session->level, c.level) << c.answers;
    }
}

TEST(OpeningDialogue, ARefusedLevelIsBlankedAndScrollsOnce) {
    GameHarness h("Bob\nn\n7\n");
    EXPECT_EQ(h.run([](GameSession& s) { runOpeningDialogue(s); }), 3);
    // The blanking's line end on row 24 scrolled everything up by one row before the
    // question was asked again on row 21.
    EXPECT_EQ(h.t.row(17), "  There are 2 versions available as follows:");
    // The question returns to its fixed row while the texts above it have moved up, so it stands
    // one row further below them than after an accepted answer.
    EXPECT_EQ(h.t.row(21), "  Bob Which one would you like?");
    EXPECT_EQ(h.t.row(22), "");
    EXPECT_EQ(h.beeps(), 1);
}

} // namespace
} // namespace ttt3d
