/*
 * Writes what a run leaves behind: the transcript, the screen dumps, the sound recording and the
 * keys read. Printed text gathers in line_ and goes out when the line ends or input is awaited,
 * with lineWritten_ marking how much of it is already written. Write errors go to failed(), whose
 * flags exitStatus later turns into the run's status. open() comes first; after finish() the calls
 * for text, sound and keys do nothing.
 */
#include "frontend/OutputFiles.h"
#include "media/PngFile.h"

#include "frontend/KeyBytes.h"
#include "machine/ScreenImage.h"

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ttt3d::frontend {

namespace {

// False has two meanings: no dumps, or a folder that cannot be opened. Only the second sets
// errnoValue, so the caller must pass it in as 0.
bool holdsDumps(const std::string& dir, int& errnoValue) {
    DIR* folder = opendir(dir.c_str());
    if (folder == nullptr) {
        errnoValue = errno;
        return false;
    }
    bool found = false;
    while (const dirent* entry = readdir(folder)) {
        if (isDumpFileName(entry->d_name)) {
            found = true;
            break;
        }
    }
    closedir(folder);
    return found;
}

// A dump file of its own: created here and now, never one that was there, never through a
// link someone left in the folder.
std::FILE* createNew(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        return nullptr;
    }
    std::FILE* file = fdopen(fd, "wb");
    if (file == nullptr) {
        // The close may change errno, which the callers read to say why the file could not be
        // made.
        const int error = errno;
        ::close(fd);
        errno = error;
    }
    return file;
}

extern "C" void ignorePipeSignal(int /*signal*/) {}

// A closed pipe then shows as EPIPE on the write, which ends the run with the files complete,
// where the signal would kill the process halfway. A handler rather than SIG_IGN, so that a
// program started in this one's place gets the signal's default back.
void catchPipeSignal() {
    struct sigaction action {};
    action.sa_handler = &ignorePipeSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGPIPE, &action, nullptr);
}

// A failed write may leave errno at 0, which would be reported as a success; EIO stands in for it.
int lastError() {
    return errno != 0 ? errno : EIO;
}

} // namespace

// The extension runs from the first dot: "0001.png" passes, while ".txt" has no digits and
// "12.old.png" has the extension ".old.png", so both are refused.
bool isDumpFileName(std::string_view name) {
    const std::size_t dot = name.find('.');
    if (dot == 0 || dot == std::string_view::npos) {
        return false;
    }
    for (std::size_t i = 0; i < dot; ++i) {
        if (std::isdigit(static_cast<unsigned char>(name[i])) == 0) {
            return false;
        }
    }
    const std::string_view extension = name.substr(dot);
    return extension == ".txt" || extension == ".png";
}

// Closes files only for a run that did not reach finish(), which sets both pointers to null.
// Standard output is not owned and stays open.
OutputFiles::~OutputFiles() {
    if (ownsTranscript_ && transcript_ != nullptr) {
        std::fclose(transcript_);
    }
    if (keys_ != nullptr) {
        std::fclose(keys_);
    }
}

bool OutputFiles::open(const OutputOptions& options, std::string& error) {
    catchPipeSignal();
    if (options.transcript == "-") {
        transcript_ = stdout;
        transcriptName_ = "standard output";
    } else if (!options.transcript.empty()) {
        // The "e" closes the file on exec, so a program started in this one's place does not
        // inherit it.
        transcript_ = std::fopen(options.transcript.c_str(), "we");
        if (transcript_ == nullptr) {
            error =
                "cannot write the transcript " + options.transcript + ": " + std::strerror(errno);
            return false;
        }
        ownsTranscript_ = true;
        transcriptName_ = "the transcript " + options.transcript;
    }
    if (!options.dumpDir.empty()) {
        struct stat info {};
        // mkdir makes only the last folder of the path, so a missing parent is an error here.
        if (stat(options.dumpDir.c_str(), &info) != 0 &&
            mkdir(options.dumpDir.c_str(), 0777) != 0) {
            error = "cannot make the dump folder " + options.dumpDir + ": " + std::strerror(errno);
            return false;
        }
        // A path that exists skips the mkdir whatever its kind, so a regular file of that name is
        // caught here.
        if (stat(options.dumpDir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
            error = "the dump folder " + options.dumpDir + " is not a folder";
            return false;
        }
        int readError = 0;
        if (holdsDumps(options.dumpDir, readError)) {
            error = "the dump folder " + options.dumpDir +
                    " already holds dumps (numbered .txt or .png files); name an empty one";
            return false;
        }
        if (readError != 0) {
            error =
                "cannot read the dump folder " + options.dumpDir + ": " + std::strerror(readError);
            return false;
        }
        dumpDir_ = options.dumpDir;
    }
    if (!options.audioOut.empty()) {
        if (!wav_.open(options.audioOut)) {
            error = "cannot write the recording " + options.audioOut + ": " + std::strerror(errno);
            return false;
        }
        audioName_ = "the recording " + options.audioOut;
        recording_ = true;
        checkRecording();
    }
    if (!options.keysOut.empty()) {
        keys_ = std::fopen(options.keysOut.c_str(), "wbe");
        if (keys_ == nullptr) {
            error = "cannot write the keys to " + options.keysOut + ": " + std::strerror(errno);
            return false;
        }
        keysName_ = "the keys to " + options.keysOut;
    }
    line_.reserve(512);
    return true;
}

// The flag in failed_ is set before the throw, so that later transcript writes are skipped while
// the run winds up. EPIPE on another output is treated as an ordinary failure, with one message
// for the first only.
void OutputFiles::failed(Output output, const std::string& what, int errnoValue) {
    if (errnoValue == EPIPE && output == Output::transcript) {
        // As for any program on the left of a pipe whose reader went away: no message.
        pipeClosed_ = true;
        failed_[static_cast<int>(output)] = true;
        // Once finish() has begun, a throw would leave the recording and the keys file unfinished.
        if (!finishing_) {
            throw machine::ProgramEnd{pipeClosedStatus};
        }
        return;
    }
    if (!failed_[static_cast<int>(output)]) {
        failed_[static_cast<int>(output)] = true;
        std::fprintf(stderr, "ttt3d: cannot write %s: %s\n", what.c_str(),
                     std::strerror(errnoValue));
    }
}

// Outside typing the text only waits in line_. While typing, just the part after lineWritten_ is
// sent, so nothing appears twice.
void OutputFiles::text(std::string_view printed) {
    if (transcript_ != nullptr) {
        line_.append(printed);
        if (typing_) {
            writeTranscript(std::string_view(line_).substr(lineWritten_));
            lineWritten_ = line_.size();
            flushTranscript();
        }
    }
}

// While typing, typedFrom_ is the lower limit, so the question is never erased. With "Name? AB"
// fully written, typedFrom_ is 6 and lineWritten_ 8; one erase brings the line and lineWritten_ to
// 7 and rubs the B out on the terminal.
void OutputFiles::eraseLast() {
    if (typing_) {
        if (line_.size() > typedFrom_) {
            line_.pop_back();
        }
        if (lineWritten_ > line_.size()) {
            lineWritten_ = line_.size();
            writeTranscript("\b \b");
            flushTranscript();
        }
        return;
    }
    // What the file holds already cannot be taken back; only typed text is ever erased, and
    // none is written before its line ends.
    if (line_.size() > lineWritten_) {
        line_.pop_back();
    }
}

void OutputFiles::writeTranscript(std::string_view text) {
    if (transcript_ == nullptr || failed_[static_cast<int>(Output::transcript)]) {
        return;
    }
    if (std::fwrite(text.data(), 1, text.size(), transcript_) != text.size()) {
        failed(Output::transcript, transcriptName_, lastError());
    }
}

void OutputFiles::flushTranscript() {
    if (transcript_ == nullptr || failed_[static_cast<int>(Output::transcript)]) {
        return;
    }
    // fwrite may only have filled the stream's buffer, so a full disk or a closed pipe can first
    // show here.
    if (std::fflush(transcript_) != 0) {
        failed(Output::transcript, transcriptName_, lastError());
    }
}

// Blanks are trimmed only back to lineWritten_, since those already written cannot be withdrawn.
// With "Name? Bob  " and lineWritten_ at 5, " Bob" and a newline go out. A line of blanks alone
// writes nothing, but one partly written still gets its newline.
void OutputFiles::writeOpenLine() {
    if (transcript_ == nullptr) {
        return;
    }
    std::size_t end = line_.size();
    while (end > lineWritten_ && line_[end - 1] == ' ') {
        --end;
    }
    const std::size_t from = lineWritten_;
    const bool write = from > 0 || end > from;
    // The marks are reset before the write because that can throw; "from" keeps the old position
    // for it.
    lineWritten_ = 0;
    typing_ = false;
    if (write) {
        line_.resize(end);
        line_.push_back('\n');
        writeTranscript(std::string_view(line_).substr(from));
    }
    line_.clear();
}

void OutputFiles::lineEnded() {
    writeOpenLine();
}

// The dump is taken even without a transcript. Trailing blanks are held back in line_, to be
// written with the next text or dropped at the line's end: for "Name? " five characters go out
// now.
void OutputFiles::inputBegins() {
    dump();
    if (transcript_ == nullptr) {
        return;
    }
    std::size_t end = line_.size();
    while (end > lineWritten_ && line_[end - 1] == ' ') {
        --end;
    }
    writeTranscript(std::string_view(line_.data() + lineWritten_, end - lineWritten_));
    lineWritten_ = end;
    flushTranscript();
    typing_ = typingAtOnce_;
    // Counts the blanks held back as well, so for "Name? " it is 6 and a Backspace cannot remove
    // the question's own space.
    typedFrom_ = line_.size();
}

bool OutputFiles::writeDumpFile(const std::string& path, const std::string& text) {
    std::FILE* file = createNew(path);
    if (file == nullptr) {
        failed(Output::dump, path, lastError());
        return false;
    }
    const bool written =
        std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
    // Kept before fclose, which may overwrite errno. The close runs even after a failed write, so
    // the stream is released.
    const int error = lastError();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        failed(Output::dump, path, written ? lastError() : error);
        return false;
    }
    return true;
}

bool OutputFiles::writeDumpImage(const std::string& path) {
    std::FILE* file = createNew(path);
    if (file == nullptr) {
        failed(Output::dump, path, lastError());
        return false;
    }
    machine::RgbImage image;
    machine::renderScreen(*screen_, image);
    // Cleared so that an error left from earlier work is not reported as the reason for this one.
    errno = 0;
    if (!media::writePng(file, image)) {
        failed(Output::dump, path, lastError());
        return false;
    }
    return true;
}

// One failure stops the dumps for the rest of the run, and a failed text file skips its image. The
// count rises first, so names start at 0001; %04d is a minimum width, and dump 10000 simply gets
// five digits.
void OutputFiles::dump() {
    if (dumpDir_.empty() || screen_ == nullptr || failed_[static_cast<int>(Output::dump)]) {
        return;
    }
    ++dumps_;
    char name[32];
    std::snprintf(name, sizeof name, "/%04d", dumps_);
    const std::string base = dumpDir_ + name;
    if (writeDumpFile(base + ".txt", machine::screenText(*screen_))) {
        writeDumpImage(base + ".png");
    }
}

void OutputFiles::keyRead(machine::Key key) {
    if (keys_ == nullptr || failed_[static_cast<int>(Output::keys)]) {
        return;
    }
    if (std::fputc(keyByte(key), keys_) == EOF ||
        (key.kind == machine::KeyKind::enter && std::fflush(keys_) != 0)) {
        failed(Output::keys, keysName_, lastError());
    }
}

// Called after each step on wav_, as its errors are read from error(). Repeats are harmless
// because failed() reports only the first.
void OutputFiles::checkRecording() {
    if (wav_.error() != 0) {
        failed(Output::recording, audioName_, wav_.error());
    }
}

void OutputFiles::sound(machine::Micros start, machine::Micros length, int hertz) {
    if (recording_) {
        wav_.tone(start, length, hertz);
        checkRecording();
    }
}

void OutputFiles::silence(machine::Micros from) {
    if (recording_) {
        wav_.stopAt(from);
        checkRecording();
    }
}

// Unlike finish(), this leaves the files open, and a closed transcript pipe still throws
// ProgramEnd. An open line is ended here, so text printed afterwards starts a new one.
void OutputFiles::makeComplete() {
    writeOpenLine();
    flushTranscript();
    if (recording_) {
        wav_.flush();
        checkRecording();
    }
    if (keys_ != nullptr && !failed_[static_cast<int>(Output::keys)] && std::fflush(keys_) != 0) {
        failed(Output::keys, keysName_, lastError());
    }
}

void OutputFiles::finish(machine::Micros end) {
    // Must come before the first write, so that a closed pipe is noted in place of being thrown.
    finishing_ = true;
    writeOpenLine();
    if (transcript_ != nullptr) {
        flushTranscript();
        if (ownsTranscript_ && std::fclose(transcript_) != 0) {
            failed(Output::transcript, transcriptName_, lastError());
        }
        // Null keeps the destructor from closing the stream a second time.
        transcript_ = nullptr;
    }
    if (recording_) {
        wav_.close(end);
        checkRecording();
        recording_ = false;
    }
    if (keys_ != nullptr) {
        // A keys file that failed earlier is not flushed again but is still closed. The flush's
        // error is saved first, as fclose may replace it.
        const bool flushed = failed_[static_cast<int>(Output::keys)] || std::fflush(keys_) == 0;
        const int error = lastError();
        if (std::fclose(keys_) != 0 || !flushed) {
            failed(Output::keys, keysName_, flushed ? lastError() : error);
        }
        keys_ = nullptr;
    }
}

// Prints each line it is given, unlike failed(). The length is passed because a string_view need
// not end in a null.
void OutputFiles::otherFailed(std::string_view line) {
    failed_[static_cast<int>(Output::other)] = true;
    std::fprintf(stderr, "ttt3d: %.*s\n", static_cast<int>(line.size()), line.data());
}

int OutputFiles::exitStatus(int programStatus) const {
    if (programStatus != 0) {
        return programStatus;
    }
    // Tested before the flags because a closed pipe sets its flag in failed_ too and would
    // otherwise end as writeFailedStatus.
    if (pipeClosed_) {
        return pipeClosedStatus;
    }
    for (const bool fileFailed : failed_) {
        if (fileFailed) {
            return writeFailedStatus;
        }
    }
    return 0;
}

} // namespace ttt3d::frontend
