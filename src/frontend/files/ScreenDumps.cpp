/*
 * Writes each screen as a text file and then a picture under the same number. An empty dir_ means
 * no folder was opened, and a failure under Output::dumps stops all later dumps; dump checks both
 * before it takes a number. The picture is tried only once the text is whole, so a failed text
 * leaves no picture without its partner.
 */
#include "frontend/files/ScreenDumps.h"

#include "frontend/files/private/DumpFolder.h"
#include "frontend/system/Folder.h"
#include "frontend/system/OutputStream.h"
#include "frontend/system/PipeSignal.h"
#include "machine/ScreenImage.h"

#include <cctype>
#include <utility>

namespace ttt3d::frontend {

bool isDumpFileName(std::string_view name) {
    const std::size_t dot = name.find('.');
    // The first dot decides: "0001.txt" passes, while "0001.old.txt" fails because its extension
    // is taken as ".old.txt".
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

bool ScreenDumps::open(const std::string& dir, std::string& error) {
    if (pictures_ == nullptr) {
        error = "this front end writes no screen dumps (--dump-dir " + dir + ")";
        return false;
    }
    if (std::string problem = prepareDumpFolder(dir); !problem.empty()) {
        error = std::move(problem);
        return false;
    }
    dir_ = dir;
    return true;
}

bool ScreenDumps::writeText(const std::string& path, const std::string& text) {
    std::FILE* file = createNewFile(path);
    if (file == nullptr) {
        failures_.report(Output::dumps, path, lastError());
        return false;
    }
    const bool written = writeBytes(file, text) && flushStream(file);
    // Kept before the close, which may change errno; the close's own error is reported only when
    // the write succeeded.
    const int error = lastError();
    const bool closed = closeStream(file);
    if (!written || !closed) {
        failures_.report(Output::dumps, path, written ? lastError() : error);
        removeFile(path);
        return false;
    }
    return true;
}

void ScreenDumps::writePicture(const std::string& path, const machine::ScreenState& screen) {
    std::FILE* file = createNewFile(path);
    if (file == nullptr) {
        failures_.report(Output::dumps, path, lastError());
        return;
    }
    machine::RgbImage image;
    machine::renderScreen(screen, image);
    // Cleared so that an errno left by an earlier call is not reported as the encoder's.
    clearLastError();
    if (!pictures_(file, image)) {
        failures_.report(Output::dumps, path, lastError());
        // The encoder has closed the file by now, even on failure, so only the name is left to
        // remove.
        removeFile(path);
    }
}

void ScreenDumps::dump(const machine::ScreenState& screen) {
    if (dir_.empty() || failures_.failed(Output::dumps)) {
        return;
    }
    ++dumps_;
    char name[32];
    // Four digits are a minimum: 7 gives "/0007" and 10000 gives "/10000", which isDumpFileName
    // accepts too.
    std::snprintf(name, sizeof name, "/%04d", dumps_);
    const std::string base = dir_ + name;
    if (writeText(base + ".txt", machine::screenText(screen))) {
        writePicture(base + ".png", screen);
    }
}

} // namespace ttt3d::frontend
