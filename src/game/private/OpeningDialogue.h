// The conversation on the 80-column text screen that opens every game.
#pragma once

#include "game/GameSession.h"

namespace ttt3d {

// Greeting; in the first game the name and the instructions; in every game the level, the
// line table built behind "One moment.." and the Enter to start. Ends on the graphics screen.
void runOpeningDialogue(GameSession& session);

} // namespace ttt3d
