#include "frontend/headless/HeadlessFrontEnd.h"

#include "frontend/RunSetUp.h"
#include "frontend/headless/private/HeadlessHost.h"
#include "frontend/headless/private/TerminalPlay.h"
#include "frontend/system/StopSignals.h"
#include "machine/ExitStatus.h"
#include "media/png/PngFile.h"

#include <cstdio>
#include <unistd.h>

namespace ttt3d::headless {

int runHeadless(const frontend::RunOptions& options, frontend::Program program) {
    // Caught from here on, and released on every way out (ProgramEnd unwinds to runOnMachine,
    // which returns here).
    frontend::StopSignals signals;
    frontend::KeysInput keys;
    frontend::OutputFiles files(&png::writePng);
    if (!frontend::openRun(options, frontend::UnnamedKeys::standardInput, signals, keys, files)) {
        return machine::usageStatus;
    }
    // Nothing here waits for a window library to start: the catcher may start at once.
    signals.setWakeable(true);
    // Played on a terminal, the transcript there shows each key as it is typed, in place of
    // the terminal's own echo; the terminal is put back when this returns or unwinds.
    const bool keysTyped = options.keysFile.empty() || options.keysFile == "-";
    const bool onTerminal =
        keysTyped && options.outputs.transcript == "-" && isatty(STDIN_FILENO) != 0;
    TerminalPlay terminal(onTerminal ? STDIN_FILENO : -1);
    TerminalKeyBytes terminalKeys(*keys.bytes());
    if (terminal.active()) {
        files.writeTypingAtOnce();
    }
    HeadlessHost host(terminal.active() ? terminalKeys : *keys.bytes(), files, &terminal, &signals);
    if (options.keysEndQuietly) {
        host.keysEndQuietly();
    }
    return frontend::runOnMachine(host, files, options, program);
}

} // namespace ttt3d::headless
