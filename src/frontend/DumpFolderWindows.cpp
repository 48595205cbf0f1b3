/*
 * Readies the dump folder and creates and removes single files through Windows calls, each path
 * being widened first. prepareDumpFolder makes the folder when its attributes cannot be read, then
 * returns an empty string if it can be used and otherwise the reason. createNewFile hands over an
 * open stream that the caller has to close, or null with the cause left in errno.
 */
#include "frontend/private/DumpFolder.h"

#include "frontend/ScreenDumps.h"
#include "frontend/WideText.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace ttt3d::frontend {

namespace {

// Whether the folder holds a dump; the system's reason when it cannot be read.
bool holdsDumps(const std::string& dir, std::string& readError) {
    WIN32_FIND_DATAW entry{};
    const HANDLE search = FindFirstFileW(wideText(dir + "\\*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) {
        readError = systemErrorText(GetLastError());
        return false;
    }
    bool found = false;
    // FindFirstFileW has already filled the first entry, so that one is tested before another is
    // asked for.
    do {
        found = isDumpFileName(narrowText(entry.cFileName));
    } while (!found && FindNextFileW(search, &entry));
    FindClose(search);
    return found;
}

} // namespace

std::string prepareDumpFolder(const std::string& dir) {
    const std::wstring wide = wideText(dir);
    DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        if (!CreateDirectoryW(wide.c_str(), nullptr)) {
            return "cannot make the dump folder " + dir + ": " + systemErrorText(GetLastError());
        }
        attributes = GetFileAttributesW(wide.c_str());
    }
    // Catches both a plain file of that name and a folder whose attributes cannot be read even
    // after it was made.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return "the dump folder " + dir + " is not a folder";
    }
    // Found out here rather than at the first dump, after a game played for nothing.
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0 && _waccess(wide.c_str(), 2) != 0) {
        return "cannot write in the dump folder " + dir;
    }
    std::string readError;
    if (holdsDumps(dir, readError)) {
        return "the dump folder " + dir +
               " already holds dumps (numbered .txt or .png files); name an empty one";
    }
    // holdsDumps returns false for an unreadable folder as well; only this text tells it from one
    // without dumps.
    if (!readError.empty()) {
        return "cannot read the dump folder " + dir + ": " + readError;
    }
    return {};
}

std::FILE* createNewFile(const std::string& path) {
    // _O_EXCL is CREATE_NEW: it fails on any name there already, a link's too.
    const int fd =
        _wopen(wideText(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
               _S_IREAD | _S_IWRITE);
    if (fd < 0) {
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, "wb");
    if (file == nullptr) {
        // Kept because _close may set errno itself, and the caller should find _fdopen's reason
        // there.
        const int error = errno;
        _close(fd);
        errno = error;
    }
    return file;
}

// A failed deletion goes unreported.
void removeFile(const std::string& path) {
    DeleteFileW(wideText(path).c_str());
}

} // namespace ttt3d::frontend
