// The close of every game: the announcement, the Tally, and the question of another game.
#pragma once

#include "game/GameSession.h"

namespace ttt3d {

// Highlight (for a win of either side), message on the message row, count in the Tally, the
// result's pause.
void endGame(GameSession& session, GameOutcome outcome);
// Clears the screen and prints the Tally line on row 4.
void showTally(GameSession& session);
// Asks until the answer begins with y, Y, n or N. Returns for another game; on no it says
// goodbye and hands over to "MENU.PGM" (sayFarewell), and does not return.
void askPlayAgain(GameSession& session);
// Goodbye, then "MENU.PGM" in place of this program. Never returns.
[[noreturn]] void sayFarewell(GameSession& session);

} // namespace ttt3d
