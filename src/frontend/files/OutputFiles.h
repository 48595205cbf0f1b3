// The files a run can leave behind for testers and screen readers: the transcript of every
// text printed, numbered dumps of the screen, a recording of the speaker, and the keys read.
// Each is written by its own writer; all of them fail as WriteFailures says.
#pragma once

#include "frontend/files/KeysRecording.h"
#include "frontend/files/ScreenDumps.h"
#include "frontend/files/SpeakerRecording.h"
#include "frontend/files/TranscriptFile.h"
#include "frontend/files/WriteFailures.h"
#include "machine/Host.h"
#include "machine/ScreenState.h"

#include <string>
#include <string_view>

namespace ttt3d::frontend {

struct OutputOptions {
    std::string transcript; // a file, "-" for standard output, empty for none
    std::string dumpDir;    // empty for none; made if missing
    std::string audioOut;   // a .wav file, empty for none
    std::string keysOut;    // every key the program reads, in the keys-file format
};

class OutputFiles {
public:
    // For a front end that writes no dumps: a dump folder is refused at open.
    OutputFiles() = default;
    // The dumps' pictures are encoded by `pictures`.
    explicit OutputFiles(PictureWriter pictures) : dumps_(failures_, pictures) {}
    OutputFiles(const OutputFiles&) = delete;
    OutputFiles& operator=(const OutputFiles&) = delete;

    // Opens what the options ask for. On failure `error` says which file and why.
    bool open(const OutputOptions& options, std::string& error);
    void attach(const machine::ScreenState& screen) { screen_ = &screen; }

    // The transcript (TranscriptFile); may end the program (ProgramEnd{machine::pipeClosedStatus}).
    void text(std::string_view printed) { transcript_.text(printed); }
    void eraseLast() { transcript_.eraseLast(); }
    void lineEnded() { transcript_.lineEnded(); }
    void readout(std::string_view lines) { transcript_.readout(lines); }
    void writeTypingAtOnce() { transcript_.writeTypingAtOnce(); }
    // The program waits for input: a dump, and the transcript written out up to the question.
    void inputBegins();

    // The attached screen into the dump folder, if there is one.
    void dump();

    void keyRead(machine::Key key) { keys_.keyRead(key); }

    void sound(machine::Micros start, machine::Micros length, int hertz) {
        recording_.sound(start, length, hertz);
    }
    void silence(machine::Micros from) { recording_.silence(from); }

    // Every file complete as it stands (before another program takes over); writing may go
    // on. May end the program as text does.
    void makeComplete();
    // The open transcript line written, the recording finished at `end`, files closed.
    // Never ends the program; a failure shows in exitStatus.
    void finish(machine::Micros end);

    // A file of the front end's own could not be written (a screenshot): the line goes to
    // standard error, and the run ends with machine::writeFailedStatus as for the files above.
    void otherFailed(std::string_view line) { failures_.reportFrontEnd(line); }

    // As WriteFailures::sayAgain: the failures' lines once more, after a screen that hid them.
    void sayFailuresAgain() const { failures_.sayAgain(); }

    // As WriteFailures::exitStatus.
    int exitStatus(int programStatus) const { return failures_.exitStatus(programStatus); }

private:
    WriteFailures failures_;
    TranscriptFile transcript_{failures_};
    ScreenDumps dumps_{failures_, nullptr};
    SpeakerRecording recording_{failures_};
    KeysRecording keys_{failures_};
    const machine::ScreenState* screen_ = nullptr;
};

} // namespace ttt3d::frontend
