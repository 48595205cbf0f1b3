// The hint on request: the coach's answer for the Board as it stands, "not known" between games.
#include "game/private/Hint.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ttt3d {
namespace {

using test::boardWith;

TEST(Hint, AnswersForTheBoardInPlayAndNotKnownBetweenGames) {
    const struct {
        const char* name;
        std::string boxes;
        bool inPlay;
        const char* hint;
    } cases[] = {
        // X to move holds 111 211 311: 411 completes the line.
        {"the player can win", boardWith({1, 2, 3, 20}, {6, 11, 37, 59}), true,
         "Hint: X wins (411)"},
        // O to move holds 111 211 311 and 121 131: O completes a line whatever X did.
        {"the computer can win", boardWith({20, 30, 40, 50, 60, 44}, {1, 2, 3, 5, 9}), true,
         "Hint: O wins (411)"},
        {"an empty cube", boardWith({}, {}), true, "Hint: not known"},
        {"between games", boardWith({1, 2, 3, 20}, {6, 11, 37, 59}), false, "Hint: not known"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::GameHarness h;
        h.setUpBoard(c.boxes);
        h.session->gameInPlay = c.inPlay;
        installHint(*h.session);
        h.t.host.requestAt(0, machine::Request::hint);
        h.run([](GameSession& s) { s.pause(1); });
        EXPECT_EQ(h.t.host.readouts, std::vector<std::string>{std::string(c.hint) + "\n"});
        EXPECT_TRUE(h.t.host.transcript.empty()) << "a hint is never printed";
    }
}

} // namespace
} // namespace ttt3d
