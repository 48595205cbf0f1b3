// The set-up of a run that every front end on the operating system shares: the options'
// files checked and opened, and the machine over the front end's host.
#pragma once

#include "frontend/KeysInput.h"
#include "frontend/OutputHost.h"
#include "frontend/Run.h"
#include "frontend/files/OutputFiles.h"
#include "frontend/system/StopSignals.h"
#include "machine/Host.h"

#include <string>

namespace ttt3d::frontend {

// Opens the files the options ask for; false, after one line on standard error, when one
// cannot be.
bool openOutputs(OutputFiles& files, const OutputOptions& options);

// Sets up the machine over the host at the options' pace and runs the program on it until
// it ends; then the outputs are finished. Returns the exit status (OutputHost::endStatus,
// then OutputFiles::exitStatus).
int runOnMachine(OutputHost& host, OutputFiles& files, const RunOptions& options, Program program);

// Before anything is opened for writing: empty when no two options name the same file (two
// outputs on standard output count as one file) and no option names standard output where
// its output cannot stream (--dump-dir -), otherwise the one line that says which do.
std::string findRunPathClash(const RunOptions& options, UnnamedKeys unnamed);

// The first of the options that write an output whose value is "-", standard output, as
// "--record"; null when none is.
const char* optionOnStandardOutput(const OutputOptions& outputs);

// What a file-reading front end opens before its run: refuses two options that name one file,
// then opens the keys (woken by the stop signals) and the outputs. While it opens them a stop
// signal ends the process at once (a pipe waiting for its other end); from its return on, the
// catcher notes a stop signal and wakes the waits. False, after one line on standard error,
// when the run cannot start; its exit status is then machine::usageStatus.
bool openRun(const RunOptions& options, UnnamedKeys unnamed, StopSignals& signals, KeysInput& keys,
             OutputFiles& files);

} // namespace ttt3d::frontend
