#include "frontend/headless/HeadlessFrontEnd.h"

#include "frontend/StopSignals.h"
#include "frontend/headless/private/HeadlessHost.h"
#include "frontend/headless/private/TerminalPlay.h"
#include "media/png/PngFile.h"

#include <cstdio>
#include <unistd.h>

namespace ttt3d::headless {

int runHeadless(const frontend::RunOptions& options, frontend::Program program) {
    const std::string clash =
        frontend::findRunPathClash(options, frontend::UnnamedKeys::standardInput);
    if (!clash.empty()) {
        std::fprintf(stderr, "ttt3d: %s\n", clash.c_str());
        return frontend::fileOpenStatus;
    }
    // Caught from here on, and released on every way out (ProgramEnd unwinds to runOnMachine,
    // which returns here). While the files are opened, with nothing written yet, a stop signal
    // ends the process at once: a keys pipe waiting for its writer, an output pipe for its
    // reader.
    frontend::StopSignals signals;
    signals.setOnStop(frontend::StopSignals::OnStop::endProcess);
    frontend::KeysInput keys;
    if (!keys.open(options.keysFile, frontend::UnnamedKeys::standardInput)) {
        return frontend::fileOpenStatus;
    }
    keys.wakeOn(signals.wakeFd());
    frontend::OutputFiles files(&png::writePng);
    if (!frontend::openOutputs(files, options.outputs)) {
        return frontend::fileOpenStatus;
    }
    signals.setOnStop(frontend::StopSignals::OnStop::noteAndWake);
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
    return frontend::runOnMachine(host, files, options, program);
}

} // namespace ttt3d::headless
