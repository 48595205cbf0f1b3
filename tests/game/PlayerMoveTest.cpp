// The player's move: how typed text is refused or becomes an X in its box.
#include "game/private/PlayerMove.h"
#include "support/GameHarness.h"
#include "view/BoardView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace ttt3d {
namespace {

using test::GameHarness;

constexpr std::string_view emptyBoard =
    "................................................................";

TEST(PlayerMove, TypedTextIsCheckedBeforeTheBoxIsTaken) {
    // Three digits are wanted, row, column and board, each from 1 to 4. A wrong length beeps
    // twice; a bad digit beeps once and only the bad fields are named; a comma gets the Redo
    // message without a beep.
    const struct {
        const char* typed; // a refused text, then 111
        const char* message;
        int beeps;
    } cases[] = {
        {"\n", "Bad Input", 2},
        {"2314\n", "Bad Input", 2},
        {"0a5\n", "Invalid   ROW    COLUMN BOARD", 1},
        {"2 3\n", "Invalid    COLUMN", 1},
        {"512\n", "Invalid   ROW", 1},
        {"125\n", "Invalid     BOARD", 1},
        {"231,\n", "Redo from start", 0},
    };
    for (const auto& c : cases) {
        GameHarness h(std::string(c.typed) + "111\n");
        h.setUpBoard(emptyBoard);
        EXPECT_EQ(h.run([](GameSession& s) { readPlayerMove(s); }), -1) << c.typed;
        EXPECT_EQ(h.countTranscript(c.message), 1) << c.typed;
        EXPECT_EQ(h.beeps(), c.beeps) << c.typed;
        EXPECT_EQ(h.session->store.board(1), playerMark) << c.typed;
        // Exactly one mark means that the refused text put nothing on the board and that the
        // computer has not moved yet.
        int marks = 0;
        for (int box = 1; box <= 64; ++box) {
            marks += h.session->store.board(box) != emptyBox;
        }
        EXPECT_EQ(marks, 1) << c.typed;
    }
}

TEST(PlayerMove, RefusedAndOverlongLinesLeaveTheBoardsWhereTheyAreAndEachXInItsBox) {
    // Two moves, each after refused lines; the same two moves typed plainly draw the same.
    const auto play = [](const std::string& keys) {
        auto h = std::make_unique<GameHarness>(keys);
        h->setUpBoard(emptyBoard);
        // With the boards drawn first, a scroll or stray text would damage pixels that the
        // comparison below looks at.
        drawBoards(h->session->machine);
        h->run([](GameSession& s) {
            readPlayerMove(s);
            readPlayerMove(s);
        });
        return h;
    };
    const auto plain = play("231\n444\n");
    // Redo comes three times, for the lines with a comma, while the ninety sevens are merely too
    // long and get Bad Input.
    const auto refused = play("2,3\n" + std::string(90, '7') + "\n231\n9,9\n12,\n444\n");
    EXPECT_EQ(refused->countTranscript("Redo from start"), 3);
    EXPECT_EQ(refused->countTranscript("Bad Input"), 1);
    EXPECT_EQ(refused->session->store.board(10), playerMark);
    EXPECT_EQ(refused->session->store.board(64), playerMark);
    const machine::ScreenState& a = refused->t.machine->screen;
    const machine::ScreenState& b = plain->t.machine->screen;
    // Boards, labels and marks: every pixel of rows 1 to 22, and nothing on row 24. Row 23 is
    // the message line, whose messages blank only part of it.
    const auto boardPixels =
        static_cast<std::ptrdiff_t>(22 * machine::cellSize * raster::screenWidth);
    // The pixels are compared as one run from the top of the canvas, so the first 22 text rows are
    // a prefix of the array.
    EXPECT_TRUE(std::equal(a.canvas.pixels.begin(), a.canvas.pixels.begin() + boardPixels,
                           b.canvas.pixels.begin()));
    for (int row = 1; row <= 24; ++row) {
        if (row != 23) {
            EXPECT_EQ(refused->t.row(row), plain->t.row(row)) << "row " << row;
        }
    }
}

TEST(PlayerMove, TheInvalidLineNamesEachBadFieldInItsWidth) {
    GameHarness h("0a5\n");
    h.setUpBoard(emptyBoard);
    h.run([](GameSession& s) { readPlayerMove(s); });
    // The message was blanked again by 33 blanks, and the prompt stands once more.
    EXPECT_EQ(h.t.row(messageRow), "  Which box [RCB]?");
    // One refusal costs one pause; asking again and running out of keys there adds none.
    EXPECT_EQ(h.t.host.pauses, 1);
}

TEST(PlayerMove, GoodTextsGoIntoTheirBox) {
    // A box is 16 for each board before it, 4 for each column before it, plus the row: 231 is row
    // 2, column 3, board 1, so 0 + 8 + 2 = 10, and 114 is 48 + 0 + 1 = 49. Blanks around the
    // digits and a pair of quotes are dropped.
    const struct {
        const char* typed;
        int box;
    } cases[] = {{"231\n", 10}, {"444\n", 64}, {"  114 \n", 49}, {"\"312\"\n", 19}};
    for (const auto& c : cases) {
        GameHarness h(c.typed);
        h.setUpBoard(emptyBoard);
        h.run([](GameSession& s) { readPlayerMove(s); });
        EXPECT_EQ(h.session->store.board(static_cast<std::int16_t>(c.box)), playerMark) << c.typed;
        // readPlayerMove puts this text up itself, in place of the prompt, before it returns.
        EXPECT_EQ(h.t.row(messageRow), " I'm thinking .......") << c.typed;
        EXPECT_EQ(h.countTranscript(" I'm thinking ......."), 1) << c.typed;
    }
}

TEST(PlayerMove, ATakenBoxIsRefusedAndTheBoardIsUnchanged) {
    std::string boxes(emptyBoard);
    boxes[9] = 'O';  // box 10
    boxes[63] = 'X'; // box 64
    // Whose mark fills the box makes no difference: 231 meets the O, 444 the player's own X, and
    // only 111 is free, so one call asks three times.
    GameHarness h("231\n444\n111\n");
    h.setUpBoard(boxes);
    h.run([](GameSession& s) { readPlayerMove(s); });
    EXPECT_EQ(h.countTranscript("Box already taken!"), 2);
    EXPECT_EQ(h.beeps(), 2);
    EXPECT_EQ(h.session->store.board(10), computerMark);
    EXPECT_EQ(h.session->store.board(64), playerMark);
    EXPECT_EQ(h.session->store.board(1), playerMark);
}

TEST(PlayerMove, ThePromptStandsAtColumnThreeOfTheMessageLineAndAsksForDigits) {
    GameHarness h("");
    h.setUpBoard(emptyBoard);
    EXPECT_EQ(h.run([](GameSession& s) { readPlayerMove(s); }), 3);
    EXPECT_EQ(h.t.row(messageRow), "  Which box [RCB]?");
    // The host is told to expect a number, although the typed line is checked as text and may hold
    // anything.
    EXPECT_EQ(h.t.host.inputKinds, std::vector{machine::InputKind::number});
}

} // namespace
} // namespace ttt3d
