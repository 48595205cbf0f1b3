// The transcript: every text the program prints, a line at a time without its trailing
// blanks, for a screen reader or a script to read as it comes (--transcript).
#pragma once

#include "frontend/files/WriteFailures.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace ttt3d::frontend {

class TranscriptFile {
public:
    explicit TranscriptFile(WriteFailures& failures) : failures_(failures) {}
    TranscriptFile(const TranscriptFile&) = delete;
    TranscriptFile& operator=(const TranscriptFile&) = delete;
    ~TranscriptFile();

    // "-" is standard output. False, with `error` saying why, when the file cannot be made.
    bool open(const std::string& path, std::string& error);

    // Printed text goes onto the open line; a line end writes it without its trailing blanks,
    // and not at all when nothing is left. Each of these may end the program as
    // WriteFailures::report does.
    void text(std::string_view printed);
    void eraseLast();
    void lineEnded();
    // Whole lines beside the printed text (the readout), each ended by '\n', written out at
    // once. When the file holds part of the open line (a question waiting for its answer),
    // that part is ended there and written again after them with what has been typed into
    // it so far, so that the reader meets the question once more and the typing goes on
    // after it. A Backspace into what was written so has the whole line written again, on a
    // line of its own, at its end.
    void readout(std::string_view lines);
    // The program waits for input: the transcript so far, the open line with the question
    // too, written out, so that whoever reads it live can answer.
    void inputBegins();
    // For a person who reads the transcript as it comes, on a terminal that echoes nothing
    // itself: from here on the keys typed into a line are written at once, each Backspace as
    // BS, blank, BS. The lines stay the same otherwise.
    void writeTypingAtOnce() { typingAtOnce_ = true; }

    // The open line written and the file flushed; writing may go on.
    void makeComplete();
    // The open line written, the file closed.
    void finish();

private:
    void writeOpenLine();
    void write(std::string_view text);
    void flush();
    void fail();

    WriteFailures& failures_;
    std::FILE* file_ = nullptr;
    bool ownsFile_ = false;
    std::string name_;
    std::string line_;
    std::size_t lineWritten_ = 0; // of line_, already in the file
    bool typingAtOnce_ = false;
    bool typing_ = false;       // between inputBegins and the line's end
    bool asking_ = false;       // between inputBegins and the line's end, in either way
    std::size_t typedFrom_ = 0; // of line_, where the typed text begins
    bool rewriteWhole_ = false; // the file holds typed text that the line has lost
};

} // namespace ttt3d::frontend
