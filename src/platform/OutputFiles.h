// The files a run can leave behind for testers and screen readers: the transcript of every
// text printed, numbered dumps of the screen, and a recording of the speaker.
#pragma once

#include "platform/Host.h"
#include "platform/ScreenState.h"
#include "platform/media/WavWriter.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace ttt3d {

struct OutputOptions {
    std::string transcript; // a file, "-" for standard output, empty for none
    std::string dumpDir;    // empty for none; made if missing
    std::string audioOut;   // a .wav file, empty for none
};

class OutputFiles {
public:
    OutputFiles() = default;
    OutputFiles(const OutputFiles&) = delete;
    OutputFiles& operator=(const OutputFiles&) = delete;
    ~OutputFiles();

    // Opens what the options ask for. On failure `error` says which file and why.
    bool open(const OutputOptions& options, std::string& error);
    void attach(const ScreenState& screen) { screen_ = &screen; }

    // Transcript: printed text goes onto the open line; a line end writes it without its
    // trailing blanks, and not at all when nothing is left.
    void text(std::string_view printed);
    void eraseLast();
    void lineEnded();

    // DIR/0001.txt and DIR/0001.png, then 0002, ... (nothing without a dump folder).
    void dump();

    void sound(Micros start, Micros length, int hertz);
    void silence(Micros from);

    // Every file complete as it stands (before another program takes over); writing may go
    // on.
    void makeComplete();
    // The open transcript line written, the recording finished at `end`, files closed.
    void finish(Micros end);

private:
    void writeOpenLine();

    const ScreenState* screen_ = nullptr;
    std::FILE* transcript_ = nullptr;
    bool ownsTranscript_ = false;
    std::string line_;
    std::string dumpDir_;
    int dumps_ = 0;
    media::WavWriter wav_;
    bool recording_ = false;
};

} // namespace ttt3d
