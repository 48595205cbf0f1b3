#include "main/private/TerminalStart.h"

#include "main/private/WindowModule.h"

namespace ttt3d {

bool terminalAtHand() {
    return terminal::terminalAtHand();
}

int startTerminal(const terminal::TerminalOptions& options, frontend::Program program) {
    // The speaker is the window module's, opened only when the terminal plays locally.
    terminal::TerminalOptions withSpeaker = options;
    withSpeaker.openSpeaker = &openModuleSpeaker;
    return terminal::runTerminal(withSpeaker, program);
}

} // namespace ttt3d
