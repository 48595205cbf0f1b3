// The run of the program: the turn loop up to each game's outcome, whole games with their
// Tally, and a skip through the title and a turn.
#include "game/GameSession.h"

#include "game/private/ErrorTrap.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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

std::string withFree(std::string boxes, std::initializer_list<int> free) {
    for (const int box : free) {
        boxes[box - 1] = '.';
    }
    return boxes;
}

// A board of `marks` ('X', 'O') at the boxes numbered from 1, every other box free.
std::string boardWith(std::initializer_list<std::pair<int, char>> marks) {
    std::string boxes(64, '.');
    for (const auto& [box, mark] : marks) {
        boxes[box - 1] = mark;
    }
    return boxes;
}

// The turn loop from a set-up board to the game's outcome.
TEST(GameSession, TheTurnsEndInTheOutcomeTheBoardLeads) {
    const struct {
        const char* name;
        std::string board;
        int level;
        int turn; // the turn the loop starts at
        const char* keys;
        OutcomeKind outcome;
        int winningLine;
        int endTurn;              // the turn it ends at; 0 when it does not matter
        int box;                  // a box to look at afterwards, 0 for none
        std::int16_t boxHolds;    // what that box holds then
        int inputs;               // how many inputs were asked for; -1 when it does not matter
        const char* announcement; // a line of the transcript, once; null for none
    } cases[] = {
        // Turn 32 asks once, turn 33 not at all; level 1 answers with a random box.
        {"the top of turn 33 is a tie before any prompt", withFree(std::string(deadBoard), {1, 7}),
         1, 31, "111\n", OutcomeKind::tie, 0, tieTurn, 7, computerMark, 1, nullptr},
        {"the hardest level calls a tie when no line is live",
         withFree(std::string(deadBoard), {1, 7}), 2, 31, "111\n", OutcomeKind::tie, 0, 32, 7,
         emptyBox, -1, nullptr},
        // O on 1, 2, 3: the player's X on 64 lets the computer take box 4 (row 4, column 1).
        {"the computer completes its line and announces the box",
         boardWith({{1, 'O'}, {2, 'O'}, {3, 'O'}, {21, 'X'}, {41, 'X'}, {51, 'X'}}), 2, 3, "444\n",
         OutcomeKind::computerWins, 1, 0, 4, computerMark, -1, "ZUVOV takes box  4  1  1"},
        {"the player completes a line",
         boardWith({{2, 'X'}, {3, 'X'}, {4, 'X'}, {31, 'O'}, {41, 'O'}, {51, 'O'}}), 1, 3, "111\n",
         OutcomeKind::playerWins, 1, 0, 0, emptyBox, -1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h(c.keys);
        h.setUpBoard(c.board);
        h.session->level = c.level;
        h.session->turn = c.turn;
        GameOutcome outcome{};
        EXPECT_EQ(h.run([&](GameSession& s) { outcome = s.playTurns(); }), -1);
        EXPECT_EQ(outcome.kind, c.outcome);
        EXPECT_EQ(outcome.winningLine, c.winningLine);
        if (c.endTurn != 0) {
            EXPECT_EQ(h.session->turn, c.endTurn);
        }
        if (c.box != 0) {
            EXPECT_EQ(h.session->store.board(c.box), c.boxHolds);
        }
        if (c.inputs >= 0) {
            EXPECT_EQ(h.t.host.inputs, c.inputs);
        }
        if (c.announcement != nullptr) {
            EXPECT_EQ(h.countTranscript(c.announcement), 1);
            EXPECT_EQ(h.t.row(messageRow), "") << "the move message is cleared again";
        }
    }
}

TEST(GameSession, ThreeWholeGamesKeepTheTallyAndStartEachGameAfresh) {
    GameHarness h;
    AutoPlayer player{h};
    h.t.host.refill = [&] { return player(); };
    installErrorTrap(*h.t.machine);
    EXPECT_EQ(h.run([](GameSession& s) { s.run(); }), 0);
    EXPECT_EQ(player.games, 3);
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
    std::unique_ptr<raster::Canvas> canvas;
};

std::vector<Question> questionsUpToTheSecondMove(std::initializer_list<machine::Micros> skips) {
    GameHarness h;
    AutoPlayer player{h};
    std::vector<Question> questions;
    int moves = 0;
    h.t.host.refill = [&]() -> std::string {
        const machine::ScreenState& s = h.t.machine->screen;
        questions.push_back(
            {h.t.host.now(), test::TestHost::rows(s), std::make_unique<raster::Canvas>(s.canvas)});
        if (questions.back().rows.at(22).find("Which box") != std::string::npos && ++moves == 2) {
            return "";
        }
        return player();
    };
    for (const machine::Micros at : skips) {
        h.t.host.requestAt(at, machine::Request::skipAhead);
    }
    installErrorTrap(*h.t.machine);
    EXPECT_EQ(h.run([](GameSession& s) { s.run(); }), 3);
    return questions;
}

TEST(GameSession, ASkipRunsTheTitleAndAWholeTurnThroughToTheNextQuestionUnchanged) {
    const std::vector<Question> plain = questionsUpToTheSecondMove({});
    ASSERT_GE(plain.size(), 3u);
    const std::size_t firstMove = plain.size() - 2;
    ASSERT_NE(plain[firstMove].rows.at(22).find("Which box"), std::string::npos);

    // One skip a second into the title, one a millisecond after the first move was typed.
    constexpr machine::Micros inTitle = 1'000'000;
    const machine::Micros saved = plain[0].at - inTitle;
    const machine::Micros inTurn = plain[firstMove].at - saved + 1000;
    const std::vector<Question> skipped = questionsUpToTheSecondMove({inTitle, inTurn});

    ASSERT_EQ(skipped.size(), plain.size());
    EXPECT_EQ(skipped[0].at, inTitle) << "the name is asked at the skip";
    EXPECT_EQ(skipped.back().at, inTurn) << "the next move is asked at the skip";
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(skipped[i].rows, plain[i].rows) << "question " << i;
        EXPECT_TRUE(skipped[i].canvas->pixels == plain[i].canvas->pixels) << "question " << i;
    }
}

// Checks at every outcome that what it was told of the game is the Board the game ended with.
class BoardWatcher final : public GameWatcher {
public:
    explicit BoardWatcher(const GameSession& session) : session_(session) {}
    void gameStarted() override {
        ++started;
        board.fill(emptyBox);
    }
    void boxTaken(std::int16_t mark, std::int16_t box) override {
        EXPECT_EQ(board[static_cast<std::size_t>(box - 1)], emptyBox) << "box " << box;
        board[static_cast<std::size_t>(box - 1)] = mark;
        marks += mark == computerMark ? "O" : "X";
    }
    void gameEnded(GameOutcome) override {
        ++ended;
        for (int box = 1; box <= boxCount; ++box) {
            EXPECT_EQ(board[static_cast<std::size_t>(box - 1)], session_.store.board(box))
                << "game " << ended << ", box " << box;
        }
        marks += "|";
    }
    void farewell() override { ++farewells; }

    int started = 0, ended = 0, farewells = 0;
    std::string marks; // X and O in the order taken, | after each game
    std::array<std::int16_t, boxCount> board{};

private:
    const GameSession& session_;
};

TEST(GameSession, AWatcherIsToldEveryBoxTakenInTheOrderTakenAndChangesNothing) {
    GameHarness watched;
    GameHarness plain;
    BoardWatcher watcher(*watched.session);
    watched.session->watcher = &watcher;
    AutoPlayer watchedPlayer{watched};
    AutoPlayer plainPlayer{plain};
    watched.t.host.refill = [&] { return watchedPlayer(); };
    plain.t.host.refill = [&] { return plainPlayer(); };
    installErrorTrap(*watched.t.machine);
    installErrorTrap(*plain.t.machine);
    EXPECT_EQ(watched.run([](GameSession& s) { s.run(); }), 0);
    EXPECT_EQ(plain.run([](GameSession& s) { s.run(); }), 0);
    EXPECT_EQ(watcher.started, 3);
    EXPECT_EQ(watcher.ended, 3);
    EXPECT_EQ(watcher.farewells, 1);
    // Each game alternates from the player's X; the computer's Os are the boxes it announced.
    const auto announced = static_cast<std::size_t>(std::count_if(
        watched.t.host.transcript.begin(), watched.t.host.transcript.end(),
        [](const std::string& line) { return line.starts_with("ZUVOV takes box "); }));
    EXPECT_EQ(static_cast<std::size_t>(std::count(watcher.marks.begin(), watcher.marks.end(), 'O')),
              announced);
    EXPECT_EQ(watcher.marks.find("XX"), std::string::npos) << watcher.marks;
    EXPECT_EQ(watched.t.host.transcript, plain.t.host.transcript);
    EXPECT_EQ(watched.t.host.tones.size(), plain.t.host.tones.size());
}

} // namespace
} // namespace ttt3d
