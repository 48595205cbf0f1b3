#include "frontend/terminal/TerminalFrontEnd.h"

#include "frontend/StopSignals.h"
#include "frontend/terminal/private/TerminalHost.h"
#include "frontend/terminal/private/TerminalMode.h"
#include "frontend/terminal/private/TerminalProbe.h"
#include "media/png/PngFile.h"

#include <cstdio>
#include <unistd.h>

namespace ttt3d::terminal {

namespace {

// The status when there is no terminal to play on.
constexpr int noTerminalStatus = 1;

} // namespace

bool terminalAtHand() {
    return isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0;
}

int runTerminal(const TerminalOptions& options, frontend::Program program) {
    frontend::StopSignals signals;
    frontend::KeysInput keys;
    frontend::OutputFiles files(&png::writePng);
    if (!frontend::openRun(options.run, frontend::UnnamedKeys::none, signals, keys, files)) {
        return frontend::fileOpenStatus;
    }
    // Given back when this returns or unwinds.
    TerminalMode mode(STDIN_FILENO, STDOUT_FILENO);
    if (!mode.active()) {
        std::fputs("ttt3d: standard input and output are no terminal to play on; try "
                   "--headless\n",
                   stderr);
        return noTerminalStatus;
    }
    const TerminalTraits traits = probeTerminal(STDIN_FILENO, STDOUT_FILENO);
    TerminalHost host(options, mode, traits, signals, files, keys.bytes());
    return frontend::runOnMachine(host, files, options.run, program);
}

} // namespace ttt3d::terminal
