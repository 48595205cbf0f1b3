#include "main/private/TerminalStart.h"

namespace ttt3d {

bool terminalAtHand() {
    return terminal::terminalAtHand();
}

int startTerminal(const terminal::TerminalOptions& options, frontend::Program program) {
    return terminal::runTerminal(options, program);
}

} // namespace ttt3d
