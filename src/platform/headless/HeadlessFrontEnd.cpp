#include "platform/headless/HeadlessFrontEnd.h"

#include "platform/headless/HeadlessHost.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace ttt3d {

int runHeadless(const RunOptions& options, Program program) {
    std::FILE* keyFile = stdin;
    if (!options.keysFile.empty() && options.keysFile != "-") {
        keyFile = std::fopen(options.keysFile.c_str(), "rbe");
        if (keyFile == nullptr) {
            std::fprintf(stderr, "ttt3d: cannot read the keys %s: %s\n", options.keysFile.c_str(),
                         std::strerror(errno));
            return 2;
        }
    }
    OutputOptions outputs = options.outputs;
    std::string error;
    OutputFiles files;
    if (!files.open(outputs, error)) {
        std::fprintf(stderr, "ttt3d: %s\n", error.c_str());
        return 2;
    }
    FileKeyBytes keys(keyFile);
    HeadlessHost host(keys, files);
    // The machine is large (the whole screen memory); keep it off the stack.
    auto machine = std::make_unique<Machine>(host);
    machine->setPauseCount(options.pauseCount);
    const int status = runProgramOnMachine(*machine, program);
    files.finish(host.now());
    return status;
}

} // namespace ttt3d
