#include "main/private/TerminalStart.h"

#include "frontend/speaker/SpeakerEntry.h"
#include "frontend/system/ErrorLine.h"
#include "frontend/terminal/TerminalAtHand.h"
#include "game/GameSession.h"
#include "machine/ExitStatus.h"
#include "main/private/FrontEndModule.h"

#include <memory>
#include <string>

namespace ttt3d {

namespace {

constexpr ModuleFile terminalModule = {TTT3D_TERMINAL_MODULE_NAME,
                                       TTT3D_TERMINAL_MODULE_FROM_PROGRAM,
                                       TTT3D_TERMINAL_MODULE_INSTALLED};
constexpr ModuleFile speakerModule = {TTT3D_SPEAKER_MODULE_NAME, TTT3D_SPEAKER_MODULE_FROM_PROGRAM,
                                      TTT3D_SPEAKER_MODULE_INSTALLED};

// The speaker module's speaker on `clock` (a frontend::SoundDeviceOpener). Null when the module
// or the device cannot be had; `error` then says why the device did not open, and stays empty
// when the module is missing or does not load.
std::unique_ptr<frontend::SoundDevice> openModuleSpeaker(const frontend::HostClock& clock,
                                                         std::string& error) {
    // Without the module there is no speaker to be had, which the terminal's bell stands in
    // for; one that is there but refused or broken is told as a device that does not open.
    LoadedModule module;
    const auto entry = loadEntry<speaker::SpeakerEntry>(speakerModule, speaker::speakerEntryName,
                                                        "the speaker", module);
    if (entry == nullptr) {
        if (!module.missing) {
            error = module.why;
        }
        return nullptr;
    }
    return std::unique_ptr<frontend::SoundDevice>(entry(gameTitle, &clock, &error));
}

int noTerminal(const std::string& why) {
    frontend::sayError("cannot play in the terminal (" + why + "); try --headless");
    return ttt3d::machine::noScreenStatus;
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
    LoadedModule module;
    const auto entry = loadEntry<terminal::TerminalEntry>(
        terminalModule, terminal::terminalEntryName, "the terminal front end", module);
    if (entry == nullptr) {
        return noTerminal(module.why);
    }
    // The speaker is a module of its own, opened only when the terminal plays locally.
    terminal::TerminalOptions withSpeaker = options;
    withSpeaker.openSpeaker = &openModuleSpeaker;
    return entry(&withSpeaker, program);
}

} // namespace ttt3d
