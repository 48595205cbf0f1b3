// The player's move: how typed text is refused or becomes an X in its box.
#include "game/PlayerMove.h"
#include "GameHarness.h"

#include <gtest/gtest.h>

namespace ttt3d {
namespace {

using test::GameHarness;

constexpr std::string_view emptyBoard =
    "................................................................";

TEST(PlayerMove, TypedTextIsCheckedBeforeTheBoxIsTaken) {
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
        int marks = 0;
        for (int box = 1; box <= 64; ++box) {
            marks += h.session->store.board(box) != emptyBox;
        }
        EXPECT_EQ(marks, 1) << c.typed;
    }
}

TEST(PlayerMove, TheInvalidLineNamesEachBadFieldInItsWidth) {
    GameHarness h("0a5\n");
    h.setUpBoard(emptyBoard);
    h.run([](GameSession& s) { readPlayerMove(s); });
    // The message was blanked again by 33 blanks, and the prompt stands once more.
    EXPECT_EQ(h.t.row(messageRow), "  Which box [RCB]?");
    EXPECT_EQ(h.t.host.pauses, 1);
}

TEST(PlayerMove, GoodTextsGoIntoTheirBox) {
    const struct {
        const char* typed;
        int box;
    } cases[] = {{"231\n", 10}, {"444\n", 64}, {"  114 \n", 49}, {"\"312\"\n", 19}};
    for (const auto& c : cases) {
        GameHarness h(c.typed);
        h.setUpBoard(emptyBoard);
        h.run([](GameSession& s) { readPlayerMove(s); });
        EXPECT_EQ(h.session->store.board(static_cast<std::int16_t>(c.box)), playerMark) << c.typed;
        EXPECT_EQ(h.t.row(messageRow), " I'm thinking .......") << c.typed;
        EXPECT_EQ(h.countTranscript(" I'm thinking ......."), 1) << c.typed;
    }
}

TEST(PlayerMove, ATakenBoxIsRefusedAndTheBoardIsUnchanged) {
    std::string boxes(emptyBoard);
    boxes[9] = 'O';  // box 10
    boxes[63] = 'X'; // box 64
    GameHarness h("231\n444\n111\n");
    h.setUpBoard(boxes);
    h.run([](GameSession& s) { readPlayerMove(s); });
    EXPECT_EQ(h.countTranscript("Box already taken!"), 2);
    EXPECT_EQ(h.beeps(), 2);
    EXPECT_EQ(h.session->store.board(10), computerMark);
    EXPECT_EQ(h.session->store.board(64), playerMark);
    EXPECT_EQ(h.session->store.board(1), playerMark);
}

TEST(PlayerMove, ThePromptStandsAtColumnThreeOfTheMessageLine) {
    GameHarness h("");
    h.setUpBoard(emptyBoard);
    EXPECT_EQ(h.run([](GameSession& s) { readPlayerMove(s); }), 3);
    EXPECT_EQ(h.t.row(messageRow), "  Which box [RCB]?");
}

} // namespace
} // namespace ttt3d
