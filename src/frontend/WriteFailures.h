// What a run does when one of its files cannot be written: the policy every output file
// shares.
//
// The first failure of each file is one line on standard error; that file is then left alone
// and the run goes on, to end with writeFailedStatus. A closed pipe on the transcript ends the
// run at once instead, quietly, with pipeClosedStatus.
#pragma once

#include "machine/Host.h"

#include <string>
#include <string_view>

namespace ttt3d::frontend {

// The exit status of a run that went to its end with a file it could not write.
inline constexpr int writeFailedStatus = 4;
// The exit status of a run whose standard output (or transcript pipe) lost its reader: what
// a shell reports for a program ended by SIGPIPE.
inline constexpr int pipeClosedStatus = machine::signalEndBase + 13; // SIGPIPE

// The files of a run; each fails on its own. frontEnd is any file of the front end's own (a
// screenshot).
enum class Output { transcript, dumps, recording, keys, frontEnd, count };

class WriteFailures {
public:
    // True once `output` has failed: it is to be left alone.
    bool failed(Output output) const { return failed_[static_cast<int>(output)]; }

    // Writing `what` (named as in "cannot write WHAT") failed with `errnoValue`: the one line,
    // unless `output` failed before. A closed pipe (EPIPE) on the transcript shows no line and
    // ends the program (ProgramEnd{pipeClosedStatus}), unless the run is ending already.
    void report(Output output, std::string_view what, int errnoValue);
    // A file of the front end's own could not be written: `line` goes to standard error as it
    // is, every time.
    void reportFrontEnd(std::string_view line);
    // The run is being finished: from here on a closed pipe ends nothing more, and only shows
    // in exitStatus.
    void runEnding() { runEnding_ = true; }
    // Every line shown so far, shown again: for a front end whose screen took them from the
    // player's sight (a terminal's alternate screen), once it is given back.
    void sayAgain() const;

    // The status the process ends with, given the one the program ended with: that one if it
    // is not 0, else pipeClosedStatus or writeFailedStatus when a file failed.
    int exitStatus(int programStatus) const;

private:
    void say(std::string_view line);

    bool failed_[static_cast<int>(Output::count)] = {};
    bool pipeClosed_ = false;
    bool runEnding_ = false;
    std::string said_;
};

// The errno of the call that just failed; EIO for one that set none (a short fwrite), EPIPE
// for a write to a pipe whose reader went away on every system.
int lastError();

// From here on a closed pipe shows as EPIPE on the write, and a file grown to the process's
// limit of a file's size (ulimit -f) as EFBIG, so that the run can end with its files complete
// where the signal (SIGPIPE, SIGXFSZ) would kill the process halfway. A program started in
// this one's place gets the signals' default actions back.
void catchWriteSignals();

} // namespace ttt3d::frontend
