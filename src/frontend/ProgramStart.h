// Starting another program in place of this one, for the front ends that run on the
// operating system; the machine asks for it only through Host::startProgram.
#pragma once

#include <string>
#include <string_view>

namespace ttt3d::frontend {

// The exit status of a run whose program file is there but cannot be started, once the error
// trap has shown its advice: the status a shell gives a command it finds but cannot run.
inline constexpr int programNotStartedStatus = 126;

// Why a program file was not started. `error` is 0 when nothing stands in its way.
struct StartFailure {
    int error = 0;      // the machine error for the error trap (MachineErrors.h)
    int exitStatus = 0; // what the run ends with after the trap, where it would end with 0
    std::string line;   // for standard error, naming the file; empty when the file is not there
};

// What can be told before anything is released: 52 for a name that is not a plain file name,
// 53 for a file that is not there (the run ends as without one, and nothing is said), 75 for
// a folder or a file that may not be executed, programStartError's for what else the file
// system says. A file that someone else owns (neither the user who runs the game nor root),
// in a folder that someone else can write, is refused as not there, with a line that says
// why: it may have been put there for someone else to run.
StartFailure checkProgram(std::string_view fileName);

// Replaces this process with the file of the current directory (no shell, no search of
// PATH); returns only on failure (54 for a file that is no program the system runs).
StartFailure replaceProcess(std::string_view fileName);

// The machine error for an errno value of a failed start.
int programStartError(int errnoValue);

} // namespace ttt3d::frontend
