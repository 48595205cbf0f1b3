#include "frontend/terminal/TerminalFrontEnd.h"

#include "frontend/RunSetUp.h"
#include "frontend/system/ErrorLine.h"
#include "frontend/system/StopSignals.h"
#include "frontend/terminal/TerminalAtHand.h"
#include "frontend/terminal/private/TerminalHost.h"
#include "frontend/terminal/private/TerminalMode.h"
#include "frontend/terminal/private/TerminalProbe.h"
#include "machine/ExitStatus.h"
#include "media/png/PngFile.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace ttt3d::terminal {

namespace {

// The status when there is no terminal to play on.

bool variableSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// The locale's character set as LC_ALL, LC_CTYPE and LANG name it, the first that is set.
const char* localeCharset() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        if (variableSet(name)) {
            return std::getenv(name);
        }
    }
    return nullptr;
}

// Without a local device a beep rings the bell, after one line where the window says one:
// before the terminal is taken over, so that it stays readable once the game is left.
std::unique_ptr<frontend::SoundDevice> openSpeaker(const TerminalOptions& options,
                                                   const frontend::HostClock& clock) {
    if (options.sound != Sound::speaker || options.openSpeaker == nullptr || !playerIsLocal()) {
        return nullptr;
    }
    std::string error;
    std::unique_ptr<frontend::SoundDevice> speaker = options.openSpeaker(clock, error);
    if (speaker == nullptr && !error.empty()) {
        frontend::sayError("no sound device (" + error + "); a beep rings the terminal's bell");
    }
    return speaker;
}

} // namespace

bool playerIsLocal() {
    // An SSH server sets both for a session with a terminal, and SSH_CONNECTION for any; a
    // terminal multiplexer started locally and attached over SSH later is taken for local.
    return !variableSet("SSH_CONNECTION") && !variableSet("SSH_TTY");
}

int runTerminal(const TerminalOptions& options, frontend::Program program) {
    if (const char* option = frontend::optionOnStandardOutput(options.run.outputs)) {
        frontend::sayError(std::string(option) +
                           " - would write into the terminal the game is played on; name a file");
        return machine::usageStatus;
    }
    frontend::StopSignals signals;
    frontend::KeysInput keys;
    frontend::OutputFiles files(&png::writePng);
    if (!frontend::openRun(options.run, frontend::UnnamedKeys::none, signals, keys, files)) {
        return machine::usageStatus;
    }
    // Nothing here waits for a window library to start: the catcher may start at once.
    signals.setWakeable(true);
    const frontend::HostClock clock;
    if (terminalAtHand() && !terminalAddressable()) {
        frontend::sayError("this terminal (TERM is dumb or unset) cannot place its cursor to draw "
                           "the screen; try --headless");
        return machine::noScreenStatus;
    }
    // Released after the terminal is given back, letting the last tone end meanwhile.
    const std::unique_ptr<frontend::SoundDevice> speaker =
        terminalAtHand() ? openSpeaker(options, clock) : nullptr;
    const Repertoire repertoire = repertoireFor(localeCharset(), std::getenv("TERM"));
    if (repertoire == Repertoire::ascii && terminalAtHand()) {
        frontend::sayError("the locale's character set is not UTF-8: the terminal is sent ASCII "
                           "alone, the boards drawn in it");
    }
    int status = 0;
    {
        // Given back when this block ends or unwinds.
        TerminalMode mode(STDIN_FILENO, STDOUT_FILENO);
        if (!mode.active()) {
            frontend::sayError("standard input and output are no terminal to play on; try "
                               "--headless");
            return machine::noScreenStatus;
        }
        const TerminalSize size = terminalSize(STDOUT_FILENO, TerminalTraits{});
        const TerminalTraits traits =
            probeTerminal(STDIN_FILENO, STDOUT_FILENO,
                          probeQueries(options.graphics, variableSet("TMUX"), size.cellWidth > 0));
        TerminalHost host(options, clock, speaker.get(), mode, traits, repertoire, signals, files,
                          keys.bytes());
        status = frontend::runOnMachine(host, files, options.run, program);
    }
    // What failed was said on the alternate screen, which the game's frames cleared; standard
    // error elsewhere (a file) holds it once already.
    if (isatty(STDERR_FILENO) != 0) {
        files.sayFailuresAgain();
    }
    return status;
}

int ttt3dRunTerminal(const TerminalOptions* options, frontend::Program program) {
    return runTerminal(*options, program);
}

} // namespace ttt3d::terminal
