#include "main/private/TerminalStart.h"

#include "frontend/system/ErrorLine.h"
#include "machine/ExitStatus.h"

// The terminal front end speaks to POSIX terminals; the Windows console plays headless.

namespace ttt3d {

bool terminalFrontEndBuilt() {
    return false;
}

bool terminalAtHand() {
    return false;
}

bool dumbTerminalAtHand() {
    return false;
}

int startTerminal(const terminal::TerminalOptions& /*options*/, frontend::Program /*program*/) {
    ttt3d::frontend::sayError("--terminal is not available on Windows; try --headless");
    return ttt3d::machine::noScreenStatus;
}

} // namespace ttt3d
