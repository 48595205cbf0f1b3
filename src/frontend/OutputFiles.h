// The files a run can leave behind for testers and screen readers: the transcript of every
// text printed, numbered dumps of the screen, a recording of the speaker, and the keys read.
//
// Every write is checked. The first failure of each file is one line on standard error; that
// file is then left alone and the run goes on, to end with writeFailedStatus. A closed pipe
// on the transcript ends the run at once instead (pipeClosedStatus).
#pragma once

#include "machine/Host.h"
#include "machine/ScreenState.h"
#include "media/WavWriter.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace ttt3d::frontend {

struct OutputOptions {
    std::string transcript; // a file, "-" for standard output, empty for none
    std::string dumpDir;    // empty for none; made if missing
    std::string audioOut;   // a .wav file, empty for none
    std::string keysOut;    // every key the program reads, in the keys-file format
};

// Digits, then ".txt" or ".png": a name the dumps are given.
bool isDumpFileName(std::string_view name);

// The exit status of a run that went to its end with a file it could not write.
inline constexpr int writeFailedStatus = 4;
// The exit status of a run whose standard output (or transcript pipe) was closed: what a
// shell reports for a program ended by SIGPIPE.
inline constexpr int pipeClosedStatus = machine::signalEndBase + 13; // SIGPIPE

class OutputFiles {
public:
    OutputFiles() = default;
    OutputFiles(const OutputFiles&) = delete;
    OutputFiles& operator=(const OutputFiles&) = delete;
    ~OutputFiles();

    // Opens what the options ask for. On failure `error` says which file and why. A dump
    // folder that already holds dumps is refused: the new ones would mix with them.
    bool open(const OutputOptions& options, std::string& error);
    void attach(const machine::ScreenState& screen) { screen_ = &screen; }

    // Transcript: printed text goes onto the open line; a line end writes it without its
    // trailing blanks, and not at all when nothing is left. May end the program
    // (ProgramEnd{pipeClosedStatus}).
    void text(std::string_view printed);
    void eraseLast();
    void lineEnded();
    // The program waits for input: a dump, and the transcript so far (the open line with the
    // question too) written out, so that whoever reads it live can answer.
    void inputBegins();
    // For a person who reads the transcript as it comes, on a terminal that echoes nothing
    // itself: from now on the keys typed into a line are written at once, each Backspace as
    // BS, blank, BS. The lines stay the same otherwise.
    void writeTypingAtOnce() { typingAtOnce_ = true; }

    // DIR/0001.txt and DIR/0001.png, then 0002, ... (nothing without a dump folder). Each is
    // a new file: an existing one is never overwritten nor a link followed.
    void dump();

    // The program read this key: into the keys file, which is made complete at each Enter.
    void keyRead(machine::Key key);

    void sound(machine::Micros start, machine::Micros length, int hertz);
    void silence(machine::Micros from);

    // Every file complete as it stands (before another program takes over); writing may go
    // on. May end the program as text does.
    void makeComplete();
    // The open transcript line written, the recording finished at `end`, files closed.
    // Never ends the program; a failure shows in exitStatus.
    void finish(machine::Micros end);

    // A file of the front end's own could not be written (a screenshot): the line goes to
    // standard error, and the run ends with writeFailedStatus as for the files above.
    void otherFailed(std::string_view line);

    // The status the process ends with, given the one the program ended with: that one if it
    // is not 0, else pipeClosedStatus or writeFailedStatus when a file failed.
    int exitStatus(int programStatus) const;

private:
    enum class Output { transcript, dump, recording, keys, other, count };

    void writeOpenLine();
    void writeTranscript(std::string_view text);
    void flushTranscript();
    bool writeDumpFile(const std::string& path, const std::string& text);
    bool writeDumpImage(const std::string& path);
    void checkRecording();
    void failed(Output output, const std::string& what, int errnoValue);

    const machine::ScreenState* screen_ = nullptr;
    std::FILE* transcript_ = nullptr;
    bool ownsTranscript_ = false;
    std::string transcriptName_;
    std::string line_;
    std::size_t lineWritten_ = 0; // of line_, already in the file
    bool typingAtOnce_ = false;
    bool typing_ = false;       // between inputBegins and the line's end
    std::size_t typedFrom_ = 0; // of line_, where the typed text begins
    std::string dumpDir_;
    int dumps_ = 0;
    media::WavWriter wav_;
    std::string audioName_;
    bool recording_ = false;
    std::FILE* keys_ = nullptr;
    std::string keysName_;
    bool failed_[static_cast<int>(Output::count)] = {};
    bool pipeClosed_ = false;
    bool finishing_ = false;
};

} // namespace ttt3d::frontend
