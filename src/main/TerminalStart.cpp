#include "main/private/TerminalStart.h"

#include "frontend/terminal/TerminalAtHand.h"
#include "main/private/FrontEndModule.h"
#include "main/private/WindowModule.h"

#include <cstdio>
#include <string>

namespace ttt3d {

namespace {

constexpr int noTerminalStatus = 1;

constexpr ModuleFile terminalModule = {TTT3D_TERMINAL_MODULE_NAME,
                                       TTT3D_TERMINAL_MODULE_FROM_PROGRAM,
                                       TTT3D_TERMINAL_MODULE_INSTALLED};

int noTerminal(const std::string& why) {
    std::fprintf(stderr, "ttt3d: cannot play in the terminal (%s); try --headless\n", why.c_str());
    return noTerminalStatus;
}

} // namespace

bool terminalFrontEndBuilt() {
    return true;
}

bool terminalAtHand() {
    // A terminal without cursor addressing plays as a headless run does on a terminal.
    return terminal::terminalAtHand() && terminal::terminalAddressable();
}

bool dumbTerminalAtHand() {
    return terminal::terminalAtHand() && !terminal::terminalAddressable();
}

int startTerminal(const terminal::TerminalOptions& options, frontend::Program program) {
    const LoadedModule module = loadModule(terminalModule);
    if (module.handle == nullptr) {
        return noTerminal(module.why);
    }
    const auto entry =
        reinterpret_cast<terminal::TerminalEntry>(moduleEntry(module, terminal::terminalEntryName));
    if (entry == nullptr) {
        return noTerminal(module.path + " is not the terminal front end of this program");
    }
    // The speaker is the window module's, opened only when the terminal plays locally.
    terminal::TerminalOptions withSpeaker = options;
    withSpeaker.openSpeaker = &openModuleSpeaker;
    return entry(&withSpeaker, program);
}

} // namespace ttt3d
