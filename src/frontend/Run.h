// What every front end is given: the program to run on the machine, and the run's options.
#pragma once

#include "frontend/files/OutputFiles.h"
#include "machine/Host.h"
#include "machine/Machine.h"

#include <string>

namespace ttt3d::frontend {

// The program: runs on the machine until it ends it (endProgram, another program started,
// keys run out, window closed), which unwinds as ProgramEnd. It never returns normally.
using Program = void (*)(machine::Machine& machine);

struct RunOptions {
    std::string keysFile;  // headless: empty means standard input; window: empty means none
    OutputOptions outputs; // transcript, dumps, recording
    machine::Micros pauseCount = machine::defaultPauseCount;
    // Headless: the end of the keys is the expected end of the run (a review), said nowhere;
    // the status is still the keys' end.
    bool keysEndQuietly = false;
};

} // namespace ttt3d::frontend
