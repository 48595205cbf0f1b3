// The coach's hint on request: who can force a win from the position on the Board, and the
// move that does it, as a line for the transcript alone.
#pragma once

#include "game/GameSession.h"

namespace ttt3d {

// Makes the session answer every hint request of its machine for the rest of the run:
// "Hint: X wins (233)", "Hint: draw, 233 keeps it", "Hint: O wins, 233 holds out longest" or
// "Hint: not known" (also between games). The solver's table is allocated at the first request.
void installHint(GameSession& session);

} // namespace ttt3d
