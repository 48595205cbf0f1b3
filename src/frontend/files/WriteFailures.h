// What a run does when one of its files cannot be written: the policy every output file
// shares.
//
// The first failure of each file is one line on standard error; that file is then left alone
// and the run goes on, to end with machine::writeFailedStatus. A closed pipe on the transcript ends
// the run at once instead, quietly, with machine::pipeClosedStatus.
#pragma once

#include "machine/ExitStatus.h"
#include "machine/Host.h"

#include <string>
#include <string_view>

namespace ttt3d::frontend {

// The files of a run; each fails on its own. frontEnd is any file of the front end's own (a
// screenshot).
enum class Output { transcript, dumps, recording, keys, frontEnd, count };

class WriteFailures {
public:
    // True once `output` has failed: it is to be left alone.
    bool failed(Output output) const { return failed_[static_cast<int>(output)]; }

    // Writing `what` (named as in "cannot write WHAT") failed with `errnoValue`: the one line,
    // unless `output` failed before. A closed pipe (EPIPE) on the transcript shows no line and
    // ends the program (ProgramEnd{machine::pipeClosedStatus}), unless the run is ending already.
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
    // is not 0, else machine::pipeClosedStatus or machine::writeFailedStatus when a file failed.
    int exitStatus(int programStatus) const;

private:
    void say(std::string_view line);

    bool failed_[static_cast<int>(Output::count)] = {};
    bool pipeClosed_ = false;
    bool runEnding_ = false;
    std::string said_;
};

} // namespace ttt3d::frontend
