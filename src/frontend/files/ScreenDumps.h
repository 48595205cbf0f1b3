// The screen as it stands, as numbered files in a folder (--dump-dir): DIR/0001.txt holds its
// text and DIR/0001.png its picture, then 0002, ...
#pragma once

#include "frontend/files/WriteFailures.h"
#include "machine/RgbImage.h"
#include "machine/ScreenState.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace ttt3d::frontend {

// How a front end that writes dumps encodes their pictures (png::writePng): `image` into
// `file`, which it then closes whatever happens. False, with errno set, on a failure.
using PictureWriter = bool (*)(std::FILE* file, const machine::RgbImage& image);

// Digits, then ".txt" or ".png": a name the dumps are given.
bool isDumpFileName(std::string_view name);

class ScreenDumps {
public:
    // `pictures` null: a front end that writes no dumps, which refuses a dump folder.
    ScreenDumps(WriteFailures& failures, PictureWriter pictures)
        : failures_(failures), pictures_(pictures) {}

    // The folder is made if missing. False, with `error` saying why, when it cannot be, when
    // files cannot be made in it, or when it already holds dumps: the new ones would mix with
    // them.
    bool open(const std::string& dir, std::string& error);
    // The next pair of files (nothing before open). Each is a new file: one that is there
    // already is never written over, nor a link followed. One that cannot be written whole
    // is removed.
    void dump(const machine::ScreenState& screen);

private:
    bool writeText(const std::string& path, const std::string& text);
    void writePicture(const std::string& path, const machine::ScreenState& screen);

    WriteFailures& failures_;
    PictureWriter pictures_;
    std::string dir_;
    int dumps_ = 0;
};

} // namespace ttt3d::frontend
