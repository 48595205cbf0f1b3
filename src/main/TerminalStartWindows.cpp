#include "main/private/TerminalStart.h"

#include "machine/ExitStatus.h"

#include <cstdio>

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
    std::fputs("ttt3d: --terminal is not available on Windows; try --headless\n", stderr);
    return ttt3d::machine::noScreenStatus;
}

} // namespace ttt3d
