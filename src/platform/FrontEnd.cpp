#include "platform/FrontEnd.h"

#include <cerrno>
#include <cstring>
#include <memory>

namespace ttt3d {

namespace {

// The way the program ended, as the process's exit status.
int runProgramOnMachine(Machine& machine, Program program) {
    try {
        program(machine);
    } catch (const ProgramEnd& end) {
        return end.status;
    }
    // A program that returns has nothing more to say: end as endProgram would.
    return 0;
}

} // namespace

KeysInput::~KeysInput() {
    if (file_ != nullptr && file_ != stdin) {
        std::fclose(file_);
    }
}

bool KeysInput::open(const std::string& path, UnnamedKeys unnamed) {
    if (path == "-" || (path.empty() && unnamed == UnnamedKeys::standardInput)) {
        file_ = stdin;
    } else if (!path.empty()) {
        file_ = std::fopen(path.c_str(), "rbe");
        if (file_ == nullptr) {
            std::fprintf(stderr, "ttt3d: cannot read the keys %s: %s\n", path.c_str(),
                         std::strerror(errno));
            return false;
        }
    }
    bytes_ = FileKeyBytes(file_);
    return true;
}

bool openOutputs(OutputFiles& files, const OutputOptions& options) {
    std::string error;
    if (!files.open(options, error)) {
        std::fprintf(stderr, "ttt3d: %s\n", error.c_str());
        return false;
    }
    return true;
}

int runOnMachine(Host& host, OutputFiles& files, const RunOptions& options, Program program) {
    // The machine is large (the whole screen memory); keep it off the stack.
    auto machine = std::make_unique<Machine>(host);
    machine->setPauseCount(options.pauseCount);
    const int status = runProgramOnMachine(*machine, program);
    files.finish(host.now());
    return status;
}

} // namespace ttt3d
