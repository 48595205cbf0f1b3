// What every front end is given, the program to run on the machine and the run's options, and
// the set-up every front end shares: the keys file, the output files, the machine itself.
#pragma once

#include "frontend/KeyBytes.h"
#include "frontend/OutputFiles.h"
#include "frontend/OutputHost.h"
#include "frontend/StopSignals.h"
#include "machine/Host.h"
#include "machine/Machine.h"

#include <cstdio>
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

// The exit status when a file the options name cannot be opened.
inline constexpr int fileOpenStatus = 2;

// What an empty keys-file name means to a front end.
enum class UnnamedKeys { standardInput, none };

// The keys file of a run, open while the run lasts: "-" is standard input. Closes what it
// opened.
class KeysInput {
public:
    KeysInput() = default;
    KeysInput(const KeysInput&) = delete;
    KeysInput& operator=(const KeysInput&) = delete;
    ~KeysInput();

    // False, after one line on standard error, when the file cannot be read or is neither a
    // regular file nor a pipe; standard input may also be a terminal or /dev/null (no keys).
    // Opening a pipe waits for its writer.
    bool open(const std::string& path, UnnamedKeys unnamed);
    // Once `fd` is readable, a wait for the next key ends as the end of the keys would.
    void wakeOn(int fd) { bytes_.wakeOn(fd); }
    // The keys; null when there are none.
    KeyBytes* bytes() { return file_ != nullptr ? &bytes_ : nullptr; }

private:
    std::FILE* file_ = nullptr;
    FileKeyBytes bytes_{nullptr};
};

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
// when the run cannot start; its exit status is then fileOpenStatus.
bool openRun(const RunOptions& options, UnnamedKeys unnamed, StopSignals& signals, KeysInput& keys,
             OutputFiles& files);

} // namespace ttt3d::frontend
