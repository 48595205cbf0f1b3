/*
 * Writes a run's transcript, numbered screen dumps and sound recording, each only if open() was
 * given a path for it. Printed text collects in line_ and reaches the transcript a line at a time,
 * so that erased characters can still be taken back. makeComplete() brings the transcript and
 * recording up to date and leaves them open, while finish() ends them for good.
 */
#include "platform/OutputFiles.h"

#include "platform/ScreenImage.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace ttt3d {

OutputFiles::~OutputFiles() {
    if (ownsTranscript_ && transcript_ != nullptr) {
        std::fclose(transcript_);
    }
}

bool OutputFiles::open(const OutputOptions& options, std::string& error) {
    if (options.transcript == "-") {
        transcript_ = stdout;
    } else if (!options.transcript.empty()) {
        // The "e" closes the file in a program that replaces this process.
        transcript_ = std::fopen(options.transcript.c_str(), "we");
        if (transcript_ == nullptr) {
            error =
                "cannot write the transcript " + options.transcript + ": " + std::strerror(errno);
            return false;
        }
        // Standard output is not marked as owned, so it is flushed but not closed here.
        ownsTranscript_ = true;
    }
    if (!options.dumpDir.empty()) {
        struct stat info {};
        if (stat(options.dumpDir.c_str(), &info) != 0 &&
            mkdir(options.dumpDir.c_str(), 0777) != 0) {
            error = "cannot make the dump folder " + options.dumpDir + ": " + std::strerror(errno);
            return false;
        }
        // Checked again because the first stat also succeeds for a plain file of that name.
        if (stat(options.dumpDir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
            error = "the dump folder " + options.dumpDir + " is not a folder";
            return false;
        }
        dumpDir_ = options.dumpDir;
    }
    if (!options.audioOut.empty()) {
        if (!wav_.open(options.audioOut)) {
            error = "cannot write the recording " + options.audioOut + ": " + std::strerror(errno);
            return false;
        }
        recording_ = true;
    }
    line_.reserve(512);
    return true;
}

void OutputFiles::text(std::string_view printed) {
    if (transcript_ != nullptr) {
        line_.append(printed);
    }
}

void OutputFiles::eraseLast() {
    if (!line_.empty()) {
        line_.pop_back();
    }
}

// Trailing blanks are dropped: "AB  " is written as "AB", and a line of blanks alone writes
// nothing. The open line is empty afterwards in both cases.
void OutputFiles::writeOpenLine() {
    if (transcript_ == nullptr) {
        return;
    }
    std::size_t end = line_.size();
    while (end > 0 && line_[end - 1] == ' ') {
        --end;
    }
    if (end > 0) {
        std::fwrite(line_.data(), 1, end, transcript_);
        std::fputc('\n', transcript_);
    }
    line_.clear();
}

void OutputFiles::lineEnded() {
    writeOpenLine();
}

void OutputFiles::dump() {
    if (dumpDir_.empty() || screen_ == nullptr) {
        return;
    }
    // Counted before use, so the first dump is 0001. The number goes up even if a file cannot be
    // written.
    ++dumps_;
    char name[32];
    std::snprintf(name, sizeof name, "/%04d", dumps_);
    const std::string base = dumpDir_ + name;
    if (std::FILE* file = std::fopen((base + ".txt").c_str(), "we")) {
        const std::string text = screenText(*screen_);
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    media::RgbImage image;
    renderScreen(*screen_, image);
    media::writePng(base + ".png", image);
}

void OutputFiles::sound(Micros start, Micros length, int hertz) {
    if (recording_) {
        wav_.tone(start, length, hertz);
    }
}

void OutputFiles::silence(Micros from) {
    if (recording_) {
        wav_.stopAt(from);
    }
}

void OutputFiles::makeComplete() {
    // An unfinished line is written as a whole one; text printed later starts a new line.
    writeOpenLine();
    if (transcript_ != nullptr) {
        std::fflush(transcript_);
    }
    if (recording_) {
        wav_.flush();
    }
}

void OutputFiles::finish(Micros end) {
    writeOpenLine();
    if (transcript_ != nullptr) {
        std::fflush(transcript_);
        if (ownsTranscript_) {
            std::fclose(transcript_);
        }
        // Keeps the destructor from closing the file a second time, and makes later text calls do
        // nothing.
        transcript_ = nullptr;
    }
    if (recording_) {
        wav_.close(end);
        recording_ = false;
    }
}

} // namespace ttt3d
