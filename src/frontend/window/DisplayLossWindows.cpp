#include "frontend/window/private/DisplayLoss.h"

namespace ttt3d::window {

// Windows keeps the display: a window another program closes reaches the window library as
// its close, which ends the run as the player's would.

void onDisplayLost(DisplayLostAction /*action*/, void* /*context*/) {}

void watchForDisplayLoss() {}

} // namespace ttt3d::window
