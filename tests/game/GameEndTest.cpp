// The close of a game: the announcement, the Tally, the question of another game and the
// farewell.
#include "game/private/GameEnd.h"
#include "game/private/ErrorTrap.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ttt3d {
namespace {

using test::GameHarness;

// Ends a game each way on a fresh harness, so exactly one counter may move from zero to one. The
// counters are the player's: a computer win adds to the losses. A tie also differs in keeping
// palette 0 and staying silent.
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
        GameHarness h;
        h.setUpBoard(std::string(64, '.'));
        // Leaves a longer message on the screen first, so the announcement has something to wipe
        // out; a shorter text merely printed over it would leave its last characters standing.
        h.t.machine->console.locate(23, 1);
        h.t.machine->console.printText(" I'm thinking .......       ", machine::LineEnd::newLine);
        h.run([&](GameSession& s) { endGame(s, c.outcome); });
        EXPECT_EQ(h.t.row(messageRow), c.message) << "no tail of the thinking line";
        EXPECT_EQ(h.session->wins, c.wins);
        EXPECT_EQ(h.session->losses, c.losses);
        EXPECT_EQ(h.session->ties, c.ties);
        EXPECT_EQ(h.t.machine->screen.palette, c.palette) << c.message;
        // A win by either side sounds 4 tunes of 15 tones, 60 in all; a tie sounds none.
        const int tunes = c.outcome.kind == OutcomeKind::tie ? 0 : 4;
        EXPECT_EQ(h.t.host.tones.size(), static_cast<std::size_t>(tunes * 15)) << c.message;
    }
}

TEST(GameEnd, TallyLineCountsFromThePlayersSide) {
    GameHarness h;
    h.t.machine->graphics.setGraphicsMode();
    h.session->wins = 1;
    h.session->ties = 1;
    h.run([](GameSession& s) { showTally(s); });
    // The row is compared without its trailing blanks, so the blank after the last count is
    // checked in the grid itself: index 30 of the fourth row is column 31.
    EXPECT_EQ(h.t.row(4), "Wins:  1  Losses:  0  Ties:  1");
    // The last count's trailing blank makes the line 31 characters long.
    EXPECT_EQ(h.t.machine->screen.gridCharacters[3 * machine::gridColumns + 30], ' ');
}

// One more loss on top of 32767, the largest signed 16-bit value, must give 32768 and not wrap to
// a negative count. The second run shows the Tally from the same session.
TEST(GameEnd, TheTallyCountsOnPast32767) {
    GameHarness h;
    h.setUpBoard(std::string(64, '.'));
    h.session->losses = 32767;
    h.run([](GameSession& s) { endGame(s, {OutcomeKind::computerWins, 76}); });
    h.run([](GameSession& s) { showTally(s); });
    EXPECT_EQ(h.t.row(4), "Wins:  0  Losses:  32768  Ties:  0");
}

// Case does not matter and the rest of the word is ignored, so "yesterday" means yes and "nope"
// means no. Anything else, an empty line included, is refused and the question comes again:
// "maybe", "x" and the empty line make three refusals and four questions before "y" is taken.
TEST(GameEnd, PlayAgainIsJudgedByTheFirstLetter) {
    const struct {
        const char* answers;
        int refusals;
        int status; // -1: another game; 0: farewell ended at the error trap
    } cases[] = {
        {"yes\n", 0, -1}, {"Yes\n", 0, -1},           {"yesterday\n", 0, -1}, {"no\n", 0, 0},
        {"nope\n", 0, 0}, {"maybe\nx\n\ny\n", 3, -1}, {"N\n", 0, 0},
    };
    for (const auto& c : cases) {
        GameHarness h(c.answers);
        h.t.machine->graphics.setGraphicsMode();
        // A no leads on to starting the menu program, and when that fails the trap must be in
        // place to end the run with status 0.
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
    // The host answers 0, a successful start, so the error trap's advice must not appear.
    h.t.host.startAnswer = 0;
    h.t.machine->graphics.setGraphicsMode();
    installErrorTrap(*h.t.machine);
    EXPECT_EQ(h.run([](GameSession& s) { askPlayAgain(s); }), 0);
    EXPECT_EQ(h.t.host.programsAsked, std::vector<std::string>{"MENU.PGM"});
    EXPECT_EQ(h.t.host.transcript.back(), "See you soon!") << "nothing after the hand-over";
    // The farewell is held on the screen, in a pause that dumps show, for two seconds.
    EXPECT_EQ(h.t.host.lastPauseRows.at(8), "I liked playing with you...");
    EXPECT_EQ(h.t.host.lastPauseRows.at(10), "See you soon!");
    // Times are in microseconds. The equality also shows that no time passes between the end of
    // the pause and the end of the run.
    EXPECT_EQ(h.t.host.now() - h.t.host.lastPauseAt, 2'000'000);
}

TEST(GameEnd, FarewellWithoutMenuReportsTheWrongDisk) {
    GameHarness h("n\n");
    h.t.host.startAnswer = machine::fileNotFound;
    h.t.machine->graphics.setGraphicsMode();
    installErrorTrap(*h.t.machine);
    EXPECT_EQ(h.run([](GameSession& s) { askPlayAgain(s); }), 0);
    const std::vector<std::string> expected = {" Seems like you have the wrong disk in d",
                                               "rive 'A`", "Please double check it."};
    // Stops the test here if too few rows were saved, since the loop below indexes them unchecked.
    ASSERT_GE(h.t.host.finalRows.size(), 6u);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(h.t.host.finalRows[i], expected[i]);
    }
    // The live screen has already been cleared by now, which is why the advice is read from the
    // saved final rows.
    EXPECT_EQ(h.t.machine->screen.cursorRow, 1) << "text screen restored, cleared";
}

} // namespace
} // namespace ttt3d
