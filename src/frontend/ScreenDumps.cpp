/*
 * Writes each dump as a numbered pair, the screen's text and then its picture, into a folder that
 * held no dumps when the run began. open checks the folder and sets dir_ last, and until then dump
 * does nothing. The first failure goes to failures_, which dump asks before each new pair, so a
 * run stops dumping after it.
 */
#include "frontend/ScreenDumps.h"

#include "machine/ScreenImage.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ttt3d::frontend {

namespace {

// False means either no dumps or an unreadable folder. Only the second sets errnoValue, so the
// caller must start it at 0 and look at it afterwards.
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

// A dump file of its own: created here, never one that is there already, never through a
// link someone left in the folder.
std::FILE* createNew(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        return nullptr;
    }
    std::FILE* file = fdopen(fd, "wb");
    if (file == nullptr) {
        // The close may change errno, which the caller reads through lastError to report why
        // fdopen failed.
        const int error = errno;
        ::close(fd);
        errno = error;
    }
    return file;
}

// A dump this run made but could not write whole: an empty or cut file is no dump.
void removeUnwritten(const std::string& path) {
    [[maybe_unused]] const int removed = unlink(path.c_str());
}

} // namespace

// The extension runs from the first dot: "0001.txt" passes, while "0001.txt.bak", "12a.png" and
// ".txt" do not.
bool isDumpFileName(std::string_view name) {
    const std::size_t dot = name.find('.');
    if (dot == 0 || dot == std::string_view::npos) {
        return false;
    }
    for (std::size_t i = 0; i < dot; ++i) {
        // isdigit is undefined for negative values, which a plain char above 127 can be.
        if (std::isdigit(static_cast<unsigned char>(name[i])) == 0) {
            return false;
        }
    }
    const std::string_view extension = name.substr(dot);
    return extension == ".txt" || extension == ".png";
}

bool ScreenDumps::open(const std::string& dir, std::string& error) {
    if (pictures_ == nullptr) {
        error = "this front end writes no screen dumps (--dump-dir " + dir + ")";
        return false;
    }
    struct stat info {};
    // mkdir makes only the last part of the path, so a missing parent folder is an error.
    if (stat(dir.c_str(), &info) != 0 && mkdir(dir.c_str(), 0777) != 0) {
        error = "cannot make the dump folder " + dir + ": " + std::strerror(errno);
        return false;
    }
    // The second stat is needed because info is not filled in when the folder was just made.
    if (stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = "the dump folder " + dir + " is not a folder";
        return false;
    }
    // Found out here rather than at the first dump, after a game played for nothing.
    if (access(dir.c_str(), W_OK | X_OK) != 0) {
        error = "cannot write in the dump folder " + dir + ": " + std::strerror(errno);
        return false;
    }
    int readError = 0;
    if (holdsDumps(dir, readError)) {
        error = "the dump folder " + dir +
                " already holds dumps (numbered .txt or .png files); name an empty one";
        return false;
    }
    if (readError != 0) {
        error = "cannot read the dump folder " + dir + ": " + std::strerror(readError);
        return false;
    }
    dir_ = dir;
    return true;
}

bool ScreenDumps::writeText(const std::string& path, const std::string& text) {
    std::FILE* file = createNew(path);
    if (file == nullptr) {
        failures_.report(Output::dumps, path, lastError());
        return false;
    }
    const bool written =
        std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
    // Taken before fclose, which may overwrite errno. The report below uses this value when the
    // write failed, and the later one when only the close did.
    const int error = lastError();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        failures_.report(Output::dumps, path, written ? lastError() : error);
        removeUnwritten(path);
        return false;
    }
    return true;
}

void ScreenDumps::writePicture(const std::string& path, const machine::ScreenState& screen) {
    std::FILE* file = createNew(path);
    if (file == nullptr) {
        failures_.report(Output::dumps, path, lastError());
        return;
    }
    machine::RgbImage image;
    machine::renderScreen(screen, image);
    // Cleared so that a picture failing without setting errno is reported as EIO, not with a stale
    // error.
    errno = 0;
    if (!pictures_(file, image)) {
        failures_.report(Output::dumps, path, lastError());
        removeUnwritten(path);
    }
}

void ScreenDumps::dump(const machine::ScreenState& screen) {
    if (dir_.empty() || failures_.failed(Output::dumps)) {
        return;
    }
    // Counted up first, so the names begin at 0001; four digits are the minimum width, and dump
    // 10000 simply gets five.
    ++dumps_;
    char name[32];
    std::snprintf(name, sizeof name, "/%04d", dumps_);
    const std::string base = dir_ + name;
    // No picture is tried once the text has failed.
    if (writeText(base + ".txt", machine::screenText(screen))) {
        writePicture(base + ".png", screen);
    }
}

} // namespace ttt3d::frontend
