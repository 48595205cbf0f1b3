#include "frontend/system/ErrorLine.h"
#include "frontend/system/StopSignals.h"

#include <string>

namespace ttt3d::frontend {

// POSIX's signals and Windows' console events are both the stop signals to the player: one
// wording, whichever system refused, with the system's own words for why.
void StopSignals::cannotCatch(std::string_view why) {
    sayError("cannot catch the stop signals (" + std::string(why) + "); they end the run at once");
}

} // namespace ttt3d::frontend
