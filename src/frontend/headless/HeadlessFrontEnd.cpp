#include "frontend/headless/HeadlessFrontEnd.h"

#include "frontend/headless/private/HeadlessHost.h"
#include "frontend/headless/private/StopSignal.h"
#include "frontend/headless/private/TerminalPlay.h"

#include <cstdio>
#include <unistd.h>

namespace ttt3d {

using headless::HeadlessHost;
using headless::StopSignal;
using headless::TerminalKeyBytes;
using headless::TerminalPlay;

int runHeadless(const RunOptions& options, Program program) {
    const std::string clash = findRunPathClash(options, UnnamedKeys::standardInput);
    if (!clash.empty()) {
        std::fprintf(stderr, "ttt3d: %s\n", clash.c_str());
        return fileOpenStatus;
    }
    KeysInput keys;
    if (!keys.open(options.keysFile, UnnamedKeys::standardInput)) {
        return fileOpenStatus;
    }
    // Caught from here on, with nothing written yet: a stop signal while a keys pipe waits for
    // its writer still ends the process at once. Released on every way out (ProgramEnd unwinds
    // to runOnMachine, which returns here).
    const StopSignal stopSignal;
    keys.wakeOn(StopSignal::wakeFd());
    OutputFiles files;
    if (!openOutputs(files, options.outputs)) {
        return fileOpenStatus;
    }
    // Played on a terminal, the transcript there shows each key as it is typed, in place of
    // the terminal's own echo. Restored when this returns or unwinds.
    const bool keysTyped = options.keysFile.empty() || options.keysFile == "-";
    const bool onTerminal =
        keysTyped && options.outputs.transcript == "-" && isatty(STDIN_FILENO) != 0;
    TerminalPlay terminal(onTerminal ? STDIN_FILENO : -1);
    TerminalKeyBytes terminalKeys(*keys.bytes());
    if (terminal.active()) {
        files.writeTypingAtOnce();
    }
    HeadlessHost host(terminal.active() ? terminalKeys : *keys.bytes(), files, &terminal);
    return runOnMachine(host, files, options, program);
}

} // namespace ttt3d
