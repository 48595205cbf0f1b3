// The computer's move as the screen shows it.
#include "game/private/ComputerMove.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace ttt3d {
namespace {

using test::GameHarness;

TEST(ComputerMove, TakeBoxWritesTheBoxInTheConsoleNumberFormat) {
    GameHarness h;
    h.setUpBoard(std::string(64, '.'));
    h.run([](GameSession& s) { takeBox(s, 38); });
    EXPECT_EQ(h.session->store.board(38), computerMark);
    EXPECT_EQ(h.countTranscript("ZUVOV takes box  2  2  3"), 1);
    // The blink of the O, then the pause of the move message.
    EXPECT_EQ(h.t.machine->host.now(),
              30 * 10'000 + computerMovePause * machine::defaultPauseCount);
}

} // namespace
} // namespace ttt3d
