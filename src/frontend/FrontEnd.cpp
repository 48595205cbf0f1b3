/*
 * Prepares and carries out one run of a program on the machine. openRun refuses clashing paths,
 * then opens the keys and after them the outputs; runOnMachine builds the machine, runs the
 * program to its end and finishes the outputs. A failure while opening is reported on standard
 * error and comes back as false, so runOnMachine is meant for after a successful openRun. The
 * caller owns the keys, the output files and the stop signals, and they must outlive the run.
 */
#include "frontend/FrontEnd.h"

#include "frontend/private/PathClash.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace ttt3d::frontend {

namespace {

// The way the program ended, as the process's exit status.
int runProgramOnMachine(machine::Machine& machine, Program program) {
    // A program ends from any call depth by throwing ProgramEnd. Other exceptions are not caught
    // here and leave runOnMachine before the outputs are finished.
    try {
        program(machine);
    } catch (const machine::ProgramEnd& end) {
        if (end.unhandledError != 0) {
            std::fprintf(stderr, "ttt3d: machine error %d\n", end.unhandledError);
        }
        return end.status;
    }
    // A program that returns has nothing more to say: end as endProgram would.
    return 0;
}

// A path of "-" means standard input whatever unnamed says; unnamed decides only for an empty
// path.
bool keysFromStandardInput(const std::string& path, UnnamedKeys unnamed) {
    return path == "-" || (path.empty() && unnamed == UnnamedKeys::standardInput);
}

// A folder or a device would read as no keys at all, or as endless ones.
constexpr const char* notFileOrPipe = "not a regular file or a pipe";

// Compares device numbers rather than names, so another node for the same device counts as well.
bool isDevNull(const struct stat& info) {
    struct stat devNull {};
    return S_ISCHR(info.st_mode) && stat("/dev/null", &devNull) == 0 && S_ISCHR(devNull.st_mode) &&
           info.st_rdev == devNull.st_rdev;
}

// Why standard input cannot be the keys; null when it can. As for a keys file, with a
// terminal (a player typing) and /dev/null (no keys: a standard input closed at start is
// opened on it) besides.
const char* standardInputProblem() {
    struct stat info {};
    if (fstat(STDIN_FILENO, &info) != 0) {
        return std::strerror(errno);
    }
    if (S_ISREG(info.st_mode) || S_ISFIFO(info.st_mode) || isatty(STDIN_FILENO) != 0 ||
        isDevNull(info)) {
        return nullptr;
    }
    return "not a regular file, a pipe or a terminal";
}

} // namespace

// Standard input belongs to the process and stays open; only a stream that open made itself is
// closed.
KeysInput::~KeysInput() {
    if (file_ != nullptr && file_ != stdin) {
        std::fclose(file_);
    }
}

// An empty path that does not stand for standard input opens nothing and still succeeds.
bool KeysInput::open(const std::string& path, UnnamedKeys unnamed) {
    if (keysFromStandardInput(path, unnamed)) {
        if (const char* reason = standardInputProblem()) {
            std::fprintf(stderr, "ttt3d: cannot read the keys from standard input: %s\n", reason);
            return false;
        }
        file_ = stdin;
    } else if (!path.empty()) {
        // Opening a named pipe for reading blocks until something opens it for writing.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat info {};
        const char* reason = nullptr;
        // When the open fails, fstat is not called, so errno still holds the open's own error.
        if (fd < 0 || fstat(fd, &info) != 0) {
            reason = std::strerror(errno);
        } else if (!S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode)) {
            // From a successful fdopen on, the stream owns fd. On each failing path fd is still
            // ours, and is closed below if it was opened.
            reason = notFileOrPipe;
        } else if ((file_ = fdopen(fd, "rb")) == nullptr) {
            reason = std::strerror(errno);
        }
        if (reason != nullptr) {
            if (fd >= 0) {
                ::close(fd);
            }
            std::fprintf(stderr, "ttt3d: cannot read the keys %s: %s\n", path.c_str(), reason);
            return false;
        }
    }
    bytes_ = FileKeyBytes(file_);
    return true;
}

// Each of the five options adds at most one entry, which is what the array's size rests on; a
// further option needs a larger array.
std::string findRunPathClash(const RunOptions& options, UnnamedKeys unnamed) {
    std::array<PathUse, 5> uses;
    std::size_t count = 0;
    if (keysFromStandardInput(options.keysFile, unnamed)) {
        uses[count++] = {"--keys", "", PathRole::standardInput};
    } else if (!options.keysFile.empty()) {
        uses[count++] = {"--keys", options.keysFile, PathRole::file};
    }
    const OutputOptions& out = options.outputs;
    if (out.transcript == "-") {
        uses[count++] = {"--transcript", "", PathRole::standardOutput};
    } else if (!out.transcript.empty()) {
        uses[count++] = {"--transcript", out.transcript, PathRole::file};
    }
    if (!out.audioOut.empty()) {
        uses[count++] = {"--audio-out", out.audioOut, PathRole::file};
    }
    if (!out.keysOut.empty()) {
        uses[count++] = {"--record", out.keysOut, PathRole::file};
    }
    if (!out.dumpDir.empty()) {
        uses[count++] = {"--dump-dir", out.dumpDir, PathRole::dumpFolder};
    }
    // Only the first count entries are filled, so the span leaves out the rest.
    return findPathClash(std::span<const PathUse>(uses.data(), count));
}

bool openOutputs(OutputFiles& files, const OutputOptions& options) {
    std::string error;
    if (!files.open(options, error)) {
        std::fprintf(stderr, "ttt3d: %s\n", error.c_str());
        return false;
    }
    return true;
}

bool openRun(const RunOptions& options, UnnamedKeys unnamed, StopSignals& signals, KeysInput& keys,
             OutputFiles& files) {
    // Checked before anything is opened, so a refused run touches neither the keys nor the
    // outputs.
    if (const std::string clash = findRunPathClash(options, unnamed); !clash.empty()) {
        std::fprintf(stderr, "ttt3d: %s\n", clash.c_str());
        return false;
    }
    signals.setOnStop(StopSignals::OnStop::endProcess);
    if (!keys.open(options.keysFile, unnamed)) {
        return false;
    }
    keys.wakeOn(signals.wakeFd());
    if (!openOutputs(files, options.outputs)) {
        return false;
    }
    // Reached only once everything is open; after a failed open the stop mode stays endProcess.
    signals.setOnStop(StopSignals::OnStop::noteAndWake);
    return true;
}

int runOnMachine(machine::Host& host, OutputFiles& files, const RunOptions& options,
                 Program program) {
    // The machine is large (the whole screen memory); keep it off the stack.
    auto machine = std::make_unique<machine::Machine>(host);
    machine->setPauseCount(options.pauseCount);
    const int status = runProgramOnMachine(*machine, program);
    files.finish(host.now());
    return files.exitStatus(status);
}

} // namespace ttt3d::frontend
