// Whole turns and whole games: the tie turn, the computer's replies on the screen, the end of
// a game, the Tally and the question of another game.
#include "game/private/ComputerMove.h"
#include "game/private/ErrorTrap.h"
#include "game/private/GameEnd.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ttt3d {
namespace {

using test::AutoPlayer;
using test::GameHarness;

// Every line holds an X and an O; boxes 1 (an X here) and 7 (an O) are the two left free.
constexpr std::string_view deadBoard =
    "XOXXOXOOXOOOXOXOXXOOXOOXOOOXXOXOOXXXOXXXOOXOXOOOXXXOXOOXXXOOOXXX";

// The text comes in by value, so the caller's board stays whole and only the copy is punched.
// Boxes count from 1 and characters from 0, so box 7 is boxes[6]; a box number below 1 or above 64
// would write outside the board text.
std::string withFree(std::string boxes, std::initializer_list<int> free) {
    for (const int box : free) {
        boxes[box - 1] = '.';
    }
    return boxes;
}

// playTurns counts the turn up before it plays it, so a start at 31 gives turn 32, with one prompt
// and one reply, and then 33, which ends the loop. Typing 111 fills box 1 and leaves box 7 as the
// only free one, so even a random reply can land nowhere else. The status -1 means the body
// returned by itself instead of ending the program.
TEST(TurnLoop, TheTopOfTurn33IsATieBeforeAnyPrompt) {
    GameHarness h("111\n");
    h.setUpBoard(withFree(std::string(deadBoard), {1, 7}));
    h.session->level = 1;
    h.session->turn = 31;
    GameOutcome outcome{};
    EXPECT_EQ(h.run([&](GameSession& s) { outcome = s.playTurns(); }), -1);
    EXPECT_EQ(outcome.kind, OutcomeKind::tie);
    EXPECT_EQ(h.session->turn, tieTurn);
    EXPECT_EQ(h.t.host.inputs, 1) << "turn 32 asks once, turn 33 not at all";
    EXPECT_EQ(h.session->store.board(7), computerMark) << "level 1 answers with a random box";
}

// The position and the turn are those of the test above, but level 2 stops as soon as the X on box
// 1 is down. No reply is made, so box 7 stays empty and the turn stays at 32, where level 1 plays
// on to 33.
TEST(TurnLoop, TheHardestLevelCallsATieWhenNoLineIsLive) {
    GameHarness h("111\n");
    h.setUpBoard(withFree(std::string(deadBoard), {1, 7}));
    h.session->level = 2;
    h.session->turn = 31;
    GameOutcome outcome{};
    h.run([&](GameSession& s) { outcome = s.playTurns(); });
    EXPECT_EQ(outcome.kind, OutcomeKind::tie);
    EXPECT_EQ(h.session->turn, 32);
    EXPECT_EQ(h.session->store.board(7), emptyBox);
}

TEST(TurnLoop, ComputerCompletesItsLineAndAnnouncesTheBox) {
    // O on 1, 2, 3: the player's X on 64 lets the computer take box 4 (row 4, column 1).
    std::string boxes(64, '.');
    // Three marks a side fit turn 3, which makes the typed move turn 4. A box is row + 4 * (column
    // - 1) + 16 * (board - 1), so 444 is 4 + 12 + 48 = 64, well away from the O line, and 411 is
    // box 4, its missing end.
    boxes[0] = boxes[1] = boxes[2] = 'O';
    boxes[20] = boxes[40] = boxes[50] = 'X';
    GameHarness h("444\n");
    h.setUpBoard(boxes);
    h.session->level = 2;
    h.session->turn = 3;
    GameOutcome outcome{};
    h.run([&](GameSession& s) { outcome = s.playTurns(); });
    EXPECT_EQ(outcome.kind, OutcomeKind::computerWins);
    EXPECT_EQ(outcome.winningLine, 1);
    EXPECT_EQ(h.session->store.board(4), computerMark);
    // Each number is written with a blank on both sides, so two blanks stand between neighbours:
    // the box, then its row, column and board.
    EXPECT_EQ(h.countTranscript("ZUVOV takes box  4  1  1"), 1);
    EXPECT_EQ(h.t.row(messageRow), "") << "the move message is cleared again";
}

TEST(TurnLoop, ThePlayerCompletesALine) {
    std::string boxes(64, '.');
    boxes[1] = boxes[2] = boxes[3] = 'X';
    boxes[30] = boxes[40] = boxes[50] = 'O';
    GameHarness h("111\n");
    h.setUpBoard(boxes);
    h.session->level = 1;
    h.session->turn = 3;
    GameOutcome outcome{};
    h.run([&](GameSession& s) { outcome = s.playTurns(); });
    EXPECT_EQ(outcome.kind, OutcomeKind::playerWins);
    EXPECT_EQ(outcome.winningLine, 1);
}

TEST(ComputerMove, TakeBoxWritesTheBoxInTheConsoleNumberFormat) {
    GameHarness h;
    h.setUpBoard(std::string(64, '.'));
    // Box 38 splits into row 2, column 2, board 3, since 2 + 4 + 32 = 38. Calling takeBox directly
    // keeps prompts and the choice of a move out of the time measured below.
    h.run([](GameSession& s) { takeBox(s, 38); });
    EXPECT_EQ(h.session->store.board(38), computerMark);
    EXPECT_EQ(h.countTranscript("ZUVOV takes box  2  2  3"), 1);
    // The blink of the O, then the pause of the move message.
    EXPECT_EQ(h.t.machine->host.now(),
              30 * 10'000 + computerMovePause * machine::defaultPauseCount);
}

TEST(GameEnd, EachOutcomeIsAnnouncedAndCounted) {
    const struct {
        GameOutcome outcome;
        const char* message;
        int wins, losses, ties, palette;
    } cases[] = {
        {{OutcomeKind::playerWins, 1}, "BOO-HOO I LOST .....", 1, 0, 0, 1},
        {{OutcomeKind::computerWins, 76}, "HURRAH I WON !!!", 0, 1, 0, 1},
        {{OutcomeKind::tie, 0}, "Tie game ...", 0, 0, 1, 0},
    };
    for (const auto& c : cases) {
        // Counts, tones and palette pile up in a session, so each case needs a harness of its own.
        GameHarness h;
        h.setUpBoard(std::string(64, '.'));
        // The thinking line is longer than any of the three messages. Putting it on the message
        // row first shows that endGame clears the rest of the row and does not just write over its
        // start.
        h.t.machine->console.locate(23, 1);
        h.t.machine->console.printText(" I'm thinking .......       ", machine::LineEnd::newLine);
        h.run([&](GameSession& s) { endGame(s, c.outcome); });
        EXPECT_EQ(h.t.row(messageRow), c.message) << "no tail of the thinking line";
        EXPECT_EQ(h.session->wins, c.wins);
        EXPECT_EQ(h.session->losses, c.losses);
        EXPECT_EQ(h.session->ties, c.ties);
        EXPECT_EQ(h.t.machine->screen.palette, c.palette) << c.message;
        // A won game plays four tunes of 15 tones, 60 in all, whichever side won; a tie is silent.
        const int tunes = c.outcome.kind == OutcomeKind::tie ? 0 : 4;
        EXPECT_EQ(h.t.host.tones.size(), static_cast<std::size_t>(tunes * 15)) << c.message;
    }
}

TEST(GameEnd, TallyLineCountsFromThePlayersSide) {
    GameHarness h;
    h.t.machine->graphics.setGraphicsMode();
    // The losses are left untouched so that their 0 shows that a zero count is printed as well.
    h.session->wins = 1;
    h.session->ties = 1;
    h.run([](GameSession& s) { showTally(s); });
    EXPECT_EQ(h.t.row(4), "Wins:  1  Losses:  0  Ties:  1");
    // The last count's trailing blank makes the line 31 characters long.
    EXPECT_EQ(h.t.machine->screen.gridCharacters[3 * machine::gridColumns + 30], ' ');
}

TEST(GameEnd, TheTallyCountsOnPast32767) {
    GameHarness h;
    h.setUpBoard(std::string(64, '.'));
    // 32767 is the largest signed 16-bit number, so one more loss would wrap to a negative count
    // if the tally were kept that narrow. Both runs share one session, so the second prints what
    // the first counted.
    h.session->losses = 32767;
    h.run([](GameSession& s) { endGame(s, {OutcomeKind::computerWins, 76}); });
    h.run([](GameSession& s) { showTally(s); });
    EXPECT_EQ(h.t.row(4), "Wins:  0  Losses:  32768  Ties:  0");
}

TEST(GameEnd, PlayAgainIsJudgedByTheFirstLetter) {
    const struct {
        const char* answers;
        int refusals;
        int status; // -1: another game; 0: farewell ended at the error trap
    } cases[] = {
        {"yes\n", 0, -1}, {"Yes\n", 0, -1},           {"yesterday\n", 0, -1}, {"no\n", 0, 0},
        {"nope\n", 0, 0}, {"maybe\nx\n\ny\n", 3, -1}, {"N\n", 0, 0},
    };
    // A refusal puts the question again, so it appears once more than the refusals: \"maybe\",
    // \"x\" and an empty line give three refusals and four questions. Only a yes comes back to the
    // caller with -1; a no says farewell and ends the program with 0, which is why the trap is
    // installed before the question.
    for (const auto& c : cases) {
        GameHarness h(c.answers);
        h.t.machine->graphics.setGraphicsMode();
        installErrorTrap(*h.t.machine);
        h.session->setPlayerName("Bob");
        EXPECT_EQ(h.run([](GameSession& s) { askPlayAgain(s); }), c.status) << c.answers;
        EXPECT_EQ(h.countTranscript("Yes/No please"), c.refusals) << c.answers;
        EXPECT_EQ(h.countTranscript("Do you want to play again Bob"), c.refusals + 1);
        EXPECT_EQ(h.countTranscript("I liked playing with you..."), c.status == 0 ? 1 : 0);
    }
}

TEST(GameEnd, FarewellHandsOverToMenu) {
    GameHarness h("n\n");
    // Here 0 lets the start of the next program succeed; the next test answers with an error
    // instead.
    h.t.host.startAnswer = 0;
    h.t.machine->graphics.setGraphicsMode();
    installErrorTrap(*h.t.machine);
    EXPECT_EQ(h.run([](GameSession& s) { askPlayAgain(s); }), 0);
    EXPECT_EQ(h.t.host.programsAsked, std::vector<std::string>{"MENU.PGM"});
    EXPECT_EQ(h.t.host.transcript.back(), "See you soon!") << "nothing after the hand-over";
    // The farewell is held on the screen, in a pause that dumps show, for two seconds.
    EXPECT_EQ(h.t.host.lastPauseRows.at(8), "I liked playing with you...");
    EXPECT_EQ(h.t.host.lastPauseRows.at(10), "See you soon!");
    // The run stops at the very end of the pause, so the time since the pause began is its whole
    // length.
    EXPECT_EQ(h.t.host.now() - h.t.host.lastPauseAt, 2'000'000);
}

TEST(GameEnd, FarewellWithoutMenuReportsTheWrongDisk) {
    GameHarness h("n\n");
    h.t.host.startAnswer = machine::fileNotFound;
    h.t.machine->graphics.setGraphicsMode();
    installErrorTrap(*h.t.machine);
    EXPECT_EQ(h.run([](GameSession& s) { askPlayAgain(s); }), 0);
    // These are the rows that the trap shows for error 53 in the table below. The text breaks at
    // 40 columns, which splits \"drive\" between the first two rows.
    const std::vector<std::string> expected = {" Seems like you have the wrong disk in d",
                                               "rive 'A`", "Please double check it."};
    // The loop indexes the rows directly, so a shorter screen has to stop the test here.
    ASSERT_GE(h.t.host.finalRows.size(), 6u);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(h.t.host.finalRows[i], expected[i]);
    }
    EXPECT_EQ(h.t.machine->screen.cursorRow, 1) << "text screen restored, cleared";
}

TEST(ErrorTrap, EachNumberGetsItsAdvice) {
    const struct {
        int number;
        std::vector<std::string> rows; // what stands from row 1, then the cursor row
        // Screen rows count from 1: with cursor row 6, index 5 of the final rows is checked. The
        // screen is already closed by then, so the check is that this row holds no text.
        int cursorRow;
    } cases[] = {
        {53,
         {" Seems like you have the wrong disk in d", "rive 'A`", "Please double check it."},
         6},
        {61,
         {"Opps... Your disk space is full, please", "make",
          " sure you have the right diskette in dri", "ve 'A`",
          " or you have to erase some data from the", " diskette",
          " in drive 'A` before you could save any", "more data on it."},
         11},
        {70,
         {" Diskette write protection notch is cove", "red and I can",
          "not record your score unless you remove", "it."},
         7},
        {71,
         {" Drive 'A` is not ready, please insert t", "he right",
          "diskette in, or make sure the drive door", " is closed."},
         7},
        {73, {" Advanced BASIC is required. Please load", " BASICA and rerun"}, 3},
        {72,
         {"", "UNEXPECTED error number [ 72 ]", "", "Please look it up in your basic manual",
          " in Appendix A."},
         6},
    };
    // The trap ends the program, so each number needs a new harness and gives status 0. Number 72
    // has no advice of its own and gets the general text with the number in it. The row after the
    // last expected one must be empty, so surplus text fails too.
    for (const auto& c : cases) {
        GameHarness h;
        h.t.machine->graphics.setGraphicsMode();
        h.t.machine->console.hideKeyLine();
        EXPECT_EQ(h.run([&](GameSession& s) { errorTrap(s.machine.console, c.number); }), 0);
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(h.t.host.finalRows.at(i), c.rows[i]) << c.number << " row " << i + 1;
        }
        EXPECT_EQ(h.t.host.finalRows.at(c.rows.size()), "") << c.number;
        EXPECT_EQ(h.t.host.finalRows.at(static_cast<std::size_t>(c.cursorRow) - 1), "") << c.number;
    }
}

TEST(Game, ThreeWholeGamesKeepTheTallyAndStartEachGameAfresh) {
    GameHarness h;
    AutoPlayer player{h};
    // The host calls this when it needs more keys. The closure refers to player, which therefore
    // has to outlive the run.
    h.t.host.refill = [&] { return player(); };
    installErrorTrap(*h.t.machine);
    EXPECT_EQ(h.run([](GameSession& s) { s.run(); }), 0);
    EXPECT_EQ(player.games, 3);
    // Who wins is left open; the sum only demands that each game was counted exactly once and that
    // the tally was not reset between games.
    EXPECT_EQ(h.session->wins + h.session->losses + h.session->ties, 3);
    EXPECT_EQ(h.countTranscript("What is your name? Ann"), 1);
    EXPECT_EQ(h.countTranscript("One moment.."), 3);
    EXPECT_EQ(h.countTranscript("WELCOM TO 3V IVU-ZAV-AZE"), 1) << "the title runs once";
    EXPECT_EQ(h.countTranscript("Do you want to play again Ann"), 3);
    EXPECT_EQ(h.countTranscript("I liked playing with you..."), 1);
    // Each game's first reply is a random one; the opening move 111 is answered by 63 in the
    // first game.
    EXPECT_EQ(h.countTranscript("ZUVOV takes box  3  4  4"), 1 + 0) << "first game, first reply";
}

// The moment and the screen of each question of the first game, up to its second move.
struct Question {
    machine::Micros at;
    std::vector<std::string> rows;
    // A copy of the picture, since the live canvas is drawn on as the game goes on. The unique_ptr
    // lets a Question be moved but not copied.
    std::unique_ptr<raster::Canvas> canvas;
};

std::vector<Question> questionsUpToTheSecondMove(std::initializer_list<machine::Micros> skips) {
    GameHarness h;
    AutoPlayer player{h};
    std::vector<Question> questions;
    int moves = 0;
    // The screen is recorded before the answer is given, so each entry shows the question still
    // unanswered. Index 22 is row 23, and moves goes up only when the box prompt stands there. At
    // the second one the empty string leaves the program without keys, which ends the run with
    // status 3.
    h.t.host.refill = [&]() -> std::string {
        const machine::ScreenState& s = h.t.machine->screen;
        questions.push_back(
            {h.t.host.now(), test::TestHost::rows(s), std::make_unique<raster::Canvas>(s.canvas)});
        if (questions.back().rows.at(22).find("Which box") != std::string::npos && ++moves == 2) {
            return "";
        }
        return player();
    };
    // The skips are absolute times on the host's clock and have to be booked before the run
    // starts.
    for (const machine::Micros at : skips) {
        h.t.host.requestAt(at, machine::Request::skipAhead);
    }
    installErrorTrap(*h.t.machine);
    EXPECT_EQ(h.run([](GameSession& s) { s.run(); }), 3);
    return questions;
}

TEST(SkipAhead, TheTitleAndAWholeTurnRunThroughToTheNextQuestionAndLookTheSame) {
    const std::vector<Question> plain = questionsUpToTheSecondMove({});
    ASSERT_GE(plain.size(), 3u);
    // The last question is the second move, so the one before it is the first. The size check
    // above keeps this subtraction from wrapping and the first move apart from question 0, the
    // name.
    const std::size_t firstMove = plain.size() - 2;
    ASSERT_NE(plain[firstMove].rows.at(22).find("Which box"), std::string::npos);

    // One skip a second into the title, one a millisecond after the first move was typed.
    constexpr machine::Micros inTitle = 1'000'000;
    // The first skip brings everything after the title forward by this much. If the name were
    // asked at 5,000,000, saved would be 4,000,000, and a first move at 9,000,000 would come at
    // 5,000,000, with the second skip at 5,001,000.
    const machine::Micros saved = plain[0].at - inTitle;
    const machine::Micros inTurn = plain[firstMove].at - saved + 1000;
    const std::vector<Question> skipped = questionsUpToTheSecondMove({inTitle, inTurn});

    ASSERT_EQ(skipped.size(), plain.size());
    EXPECT_EQ(skipped[0].at, inTitle) << "the name is asked at the skip";
    EXPECT_EQ(skipped.back().at, inTurn) << "the next move is asked at the skip";
    // Only the times may differ. Text and pixels must match at every question, so a skip may not
    // leave out anything that is drawn.
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(skipped[i].rows, plain[i].rows) << "question " << i;
        EXPECT_TRUE(skipped[i].canvas->pixels == plain[i].canvas->pixels) << "question " << i;
    }
}

} // namespace
} // namespace ttt3d
