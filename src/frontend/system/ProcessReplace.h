// Starting another program in place of this one, as the system does it; the machine asks for
// it only through Host::startProgram, and frontend::startInPlace is the order around it.
#pragma once

#include <string>
#include <string_view>

namespace ttt3d::frontend {

// Why a program file was not started. `error` is 0 when nothing stands in its way.
struct StartFailure {
    int error = 0;      // the machine error for the error trap (MachineErrors.h)
    int exitStatus = 0; // what the run ends with after the trap, where it would end with 0
    std::string line;   // for standard error, naming the file; empty when the file is not there
};

// What can be told before anything is released: 52 for a name that is not a plain file name,
// 53 for a file that is not there (the run ends as without one, and nothing is said), 75 for
// a folder or a file that may not be executed, what else the file system says otherwise. A
// file that someone else owns (neither the user who runs the game nor root), in a folder that
// someone else can write, is refused as not there, with a line that says why: it may have been
// put there for someone else to run. A file there that cannot be started ends the run, once
// the error trap has shown its advice, with machine::programNotStartedStatus.
StartFailure checkProgram(std::string_view fileName);

// Replaces this process with the file of the current directory (no shell, no search of
// PATH); returns only on failure (54 for a file that is no program the system runs).
StartFailure replaceProcess(std::string_view fileName);

// Whether the name is a plain file name of the current folder: not empty, not "." or "..",
// without a NUL and without any of `separators`, the system's characters that would lead out
// of the folder.
inline bool plainFileName(std::string_view fileName, std::string_view separators) {
    return !fileName.empty() && fileName.find_first_of(separators) == std::string_view::npos &&
           fileName.find('\0') == std::string_view::npos && fileName != "." && fileName != "..";
}

} // namespace ttt3d::frontend
