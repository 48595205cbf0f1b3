#include "frontend/system/FatalSignals.h"

// Windows has no signal whose handler runs as the process dies of a fault: no hook is called.

namespace ttt3d::frontend {

void setFatalHook(FatalStep /*step*/, FatalHook /*hook*/) {}

void runFatalSteps() {}

} // namespace ttt3d::frontend
