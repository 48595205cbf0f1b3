#include "frontend/files/TranscriptFile.h"

#include "frontend/system/OutputFile.h"
#include "frontend/system/OutputStream.h"
#include "frontend/system/PipeSignal.h"

namespace ttt3d::frontend {

namespace {

// Where `line` ends without its trailing blanks. What the file holds already, up to
// `written`, stays as it is.
std::size_t endWithoutBlanks(const std::string& line, std::size_t written) {
    std::size_t end = line.size();
    while (end > written && line[end - 1] == ' ') {
        --end;
    }
    return end;
}

} // namespace

TranscriptFile::~TranscriptFile() {
    if (ownsFile_ && file_ != nullptr) {
        closeStream(file_);
    }
}

bool TranscriptFile::open(const std::string& path, std::string& error) {
    if (path == standardOutputPath) {
        file_ = standardOutputStream();
        name_ = "standard output";
    } else {
        file_ = openOutputFile(path);
        if (file_ == nullptr) {
            error = "cannot write the transcript " + path + ": " + errorText(lastError());
            return false;
        }
        ownsFile_ = true;
        name_ = "the transcript " + path;
    }
    line_.reserve(512);
    return true;
}

void TranscriptFile::fail() {
    failures_.report(Output::transcript, name_, lastError());
}

void TranscriptFile::write(std::string_view text) {
    if (file_ == nullptr || failures_.failed(Output::transcript)) {
        return;
    }
    if (!writeBytes(file_, text)) {
        fail();
    }
}

void TranscriptFile::flush() {
    if (file_ == nullptr || failures_.failed(Output::transcript)) {
        return;
    }
    if (!flushStream(file_)) {
        fail();
    }
}

void TranscriptFile::text(std::string_view printed) {
    if (file_ == nullptr) {
        return;
    }
    line_.append(printed);
    if (typing_) {
        write(std::string_view(line_).substr(lineWritten_));
        lineWritten_ = line_.size();
        flush();
    }
}

void TranscriptFile::eraseLast() {
    if (typing_) {
        if (line_.size() > typedFrom_) {
            line_.pop_back();
        }
        if (lineWritten_ > line_.size()) {
            lineWritten_ = line_.size();
            write("\b \b");
            flush();
        }
        return;
    }
    // Only typed text is ever erased. What the file holds already cannot be taken back: typed
    // text that a readout wrote out again is erased from the line, which its end then writes
    // whole on a line of its own.
    if (line_.size() > lineWritten_) {
        line_.pop_back();
    } else if (asking_ && line_.size() > typedFrom_) {
        line_.pop_back();
        lineWritten_ = line_.size();
        rewriteWhole_ = true;
    }
}

void TranscriptFile::writeOpenLine() {
    if (file_ == nullptr) {
        return;
    }
    if (rewriteWhole_) {
        write("\n");
        lineWritten_ = 0;
    }
    const std::size_t end = endWithoutBlanks(line_, lineWritten_);
    const std::size_t from = lineWritten_;
    const bool written = from > 0 || end > from || rewriteWhole_;
    lineWritten_ = 0;
    typing_ = false;
    asking_ = false;
    rewriteWhole_ = false;
    if (written) {
        line_.resize(end);
        line_.push_back('\n');
        write(std::string_view(line_).substr(from));
    }
    line_.clear();
}

void TranscriptFile::lineEnded() {
    writeOpenLine();
}

void TranscriptFile::readout(std::string_view lines) {
    if (file_ == nullptr) {
        return;
    }
    if (lineWritten_ > 0) {
        write("\n");
    }
    write(lines);
    // A question is asked again with what has been typed into it so far, so that the reader
    // knows what is pending.
    if (asking_ && line_.size() > typedFrom_) {
        lineWritten_ = line_.size();
    } else if (rewriteWhole_) {
        lineWritten_ = endWithoutBlanks(line_, 0);
    }
    write(std::string_view(line_).substr(0, lineWritten_));
    rewriteWhole_ = false;
    flush();
}

void TranscriptFile::inputBegins() {
    if (file_ == nullptr) {
        return;
    }
    const std::size_t end = endWithoutBlanks(line_, lineWritten_);
    write(std::string_view(line_.data() + lineWritten_, end - lineWritten_));
    lineWritten_ = end;
    flush();
    typing_ = typingAtOnce_;
    asking_ = true;
    typedFrom_ = line_.size();
}

void TranscriptFile::makeComplete() {
    writeOpenLine();
    flush();
}

void TranscriptFile::finish() {
    writeOpenLine();
    if (file_ == nullptr) {
        return;
    }
    flush();
    if (ownsFile_ && !closeStream(file_)) {
        fail();
    }
    file_ = nullptr;
}

} // namespace ttt3d::frontend
