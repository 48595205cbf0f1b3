// What every front end is given: the program to run on the machine, and the run's options.
#pragma once

#include "platform/Host.h"
#include "platform/Machine.h"
#include "platform/OutputFiles.h"

#include <string>

namespace ttt3d {

// The program: runs on the machine until it ends it (endProgram, another program started,
// keys run out, window closed), which unwinds as ProgramEnd. It never returns normally.
using Program = void (*)(Machine& machine);

struct RunOptions {
    std::string keysFile;  // headless: empty means standard input; window: empty means none
    OutputOptions outputs; // transcript, dumps, recording
    Micros pauseCount = defaultPauseCount;
};

// Runs the program and turns the way it ended into the process's exit status.
int runProgramOnMachine(Machine& machine, Program program);

} // namespace ttt3d
