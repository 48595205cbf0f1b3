// Starting another program in place of this one, for the front ends that run on the
// operating system; the machine asks for it only through Host::startProgram.
#pragma once

#include "frontend/StopSignals.h"

#include <functional>
#include <string_view>

namespace ttt3d::frontend {

// Host::startProgram for a front end on the operating system, in its one order: the file
// checked (checkProgram's error returned before anything is given up), then `release` (the
// front end makes its files complete and gives back its devices), the stop signals given back
// (`signals` may be null: none are caught), the process replaced. Should that fail, the
// signals are caught again and `takeBack` takes again what the error trap needs to show its
// advice; the machine error is returned.
int startInPlace(std::string_view fileName, StopSignals* signals,
                 const std::function<void()>& release, const std::function<void()>& takeBack);

// What can be told before anything is released: 0 when the file of the current directory
// looks startable, else the machine error: 52 for a name that is not a plain file name, 75
// for a folder, programStartError's for what the file system says (53 not found, 75 not
// executable).
int checkProgram(std::string_view fileName);

// Replaces this process with the file of the current directory (no shell, no search of
// PATH); returns only on failure, with the machine error for it.
int replaceProcess(std::string_view fileName);

// Whether the name is a plain file name of the current folder: not empty, not "." or "..",
// without a NUL and without any of `separators`, the system's characters that would lead out
// of the folder.
bool plainFileName(std::string_view fileName, std::string_view separators);

// The machine error for an errno value of a failed start.
int programStartError(int errnoValue);

} // namespace ttt3d::frontend
