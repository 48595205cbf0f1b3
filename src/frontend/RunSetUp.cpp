/*
 * Takes a run from its options to its exit status. openRun refuses clashing paths before it opens
 * anything, then opens the keys and the outputs; runOnMachine then builds the machine, runs the
 * program and turns the way it ended into a status. The program's end arrives as a ProgramEnd
 * exception, which is caught here.
 */
#include "frontend/RunSetUp.h"

#include "frontend/files/PathClash.h"
#include "frontend/private/StandardInputKeys.h"
#include "frontend/system/ErrorLine.h"
#include "frontend/system/OutputFile.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

namespace ttt3d::frontend {

namespace {

// The way the program ended, as the process's exit status.
int runProgramOnMachine(machine::Machine& machine, Program program) {
    // ProgramEnd unwinds the program's own frames, so their destructors run before the status is
    // passed on. The line buffer is ample: "machine error " takes 14 characters, the longest int
    // 11 and the terminator one, 26 of 32.
    try {
        program(machine);
    } catch (const machine::ProgramEnd& end) {
        if (end.unhandledError != 0) {
            char line[32];
            std::snprintf(line, sizeof line, "machine error %d", end.unhandledError);
            sayError(line);
        }
        return end.status;
    }
    // A program that returns has nothing more to say: end as endProgram would.
    return 0;
}

} // namespace

std::string findRunPathClash(const RunOptions& options, UnnamedKeys unnamed) {
    // Keys, transcript, sound, recording and dump folder add at most one entry each, so five is
    // enough; another path option needs a larger array.
    std::array<PathUse, 5> uses;
    std::size_t count = 0;
    if (keysFromStandardInput(options.keysFile, unnamed)) {
        uses[count++] = {"--keys", "", PathRole::standardInput};
    } else if (!options.keysFile.empty()) {
        uses[count++] = {"--keys", options.keysFile, PathRole::file};
    }
    const OutputOptions& out = options.outputs;
    if (out.transcript == standardOutputPath) {
        uses[count++] = {"--transcript", "", PathRole::standardOutput};
    } else if (!out.transcript.empty()) {
        uses[count++] = {"--transcript", out.transcript, PathRole::file};
    }
    for (const auto& [option, path] :
         {std::pair{"--audio-out", &out.audioOut}, std::pair{"--record", &out.keysOut}}) {
        if (!path->empty()) {
            const bool toStandardOutput = *path == standardOutputPath;
            uses[count++] = {option,
                             toStandardOutput ? std::string_view{} : std::string_view(*path),
                             toStandardOutput ? PathRole::standardOutput : PathRole::file};
        }
    }
    // Tested before the folder is added as a path, since "-" here would otherwise be taken for a
    // folder of that name.
    if (out.dumpDir == standardOutputPath) {
        return "--dump-dir - would be standard output, which cannot hold the dumps' files; name "
               "a folder";
    }
    if (!out.dumpDir.empty()) {
        uses[count++] = {"--dump-dir", out.dumpDir, PathRole::dumpFolder};
    }
    return findPathClash(std::span<const PathUse>(uses.data(), count));
}

// The order of the list decides the answer: with both --transcript and --record set to "-", it
// returns "--transcript".
const char* optionOnStandardOutput(const OutputOptions& outputs) {
    for (const auto& [option, path] :
         {std::pair{"--transcript", &outputs.transcript},
          std::pair{"--audio-out", &outputs.audioOut}, std::pair{"--record", &outputs.keysOut},
          std::pair{"--dump-dir", &outputs.dumpDir}}) {
        if (*path == standardOutputPath) {
            return option;
        }
    }
    return nullptr;
}

bool openOutputs(OutputFiles& files, const OutputOptions& options) {
    std::string error;
    if (!files.open(options, error)) {
        sayError(error);
        return false;
    }
    return true;
}

bool openRun(const RunOptions& options, UnnamedKeys unnamed, StopSignals& signals, KeysInput& keys,
             OutputFiles& files) {
    if (const std::string clash = findRunPathClash(options, unnamed); !clash.empty()) {
        sayError(clash);
        return false;
    }
    // Must come before keys.open, which may block on a pipe where no wait could yet notice a
    // signal that is merely noted.
    signals.setOnStop(StopSignals::OnStop::endProcess);
    if (!keys.open(options.keysFile, unnamed)) {
        return false;
    }
    keys.wakeOn(signals.wakeFd());
    if (!openOutputs(files, options.outputs)) {
        return false;
    }
    // Reached only when everything is open; after an earlier return a stop signal still ends the
    // process.
    signals.setOnStop(StopSignals::OnStop::noteAndWake);
    return true;
}

int runOnMachine(OutputHost& host, OutputFiles& files, const RunOptions& options, Program program) {
    // The machine is large (the whole screen memory); keep it off the stack.
    auto machine = std::make_unique<machine::Machine>(host);
    machine->setPauseCount(options.pauseCount);
    const int status = runProgramOnMachine(*machine, program);
    files.finish(host.now());
    // Asked after finish, so that a failure while finishing can still count. For example, a
    // program status of 0 after a failed start that left 3 makes endStatus pass 3 on.
    return files.exitStatus(host.endStatus(status));
}

} // namespace ttt3d::frontend
