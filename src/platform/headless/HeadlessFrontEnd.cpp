#include "platform/headless/HeadlessFrontEnd.h"

#include "platform/headless/HeadlessHost.h"
#include "platform/headless/StopSignal.h"

#include <cstdio>

namespace ttt3d {

int runHeadless(const RunOptions& options, Program program) {
    // Caught from here on: a signal during the set-up ends the run at its first wait.
    const StopSignal stopSignal;
    const std::string clash = findRunPathClash(options, UnnamedKeys::standardInput);
    if (!clash.empty()) {
        std::fprintf(stderr, "ttt3d: %s\n", clash.c_str());
        return fileOpenStatus;
    }
    KeysInput keys;
    if (!keys.open(options.keysFile, UnnamedKeys::standardInput, StopSignal::wakeFd())) {
        return fileOpenStatus;
    }
    OutputFiles files;
    if (!openOutputs(files, options.outputs)) {
        return fileOpenStatus;
    }
    HeadlessHost host(*keys.bytes(), files);
    return runOnMachine(host, files, options, program);
}

} // namespace ttt3d
