/*
 * Does the folder and file work through wide Windows calls, converting paths with wideText on the
 * way in and found names with narrowText on the way out.
 */
#include "frontend/system/Folder.h"

#include "frontend/system/WideText.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace ttt3d::frontend {

PathHolds whatPathHolds(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(wideText(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return PathHolds::nothing;
    }
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? PathHolds::folder : PathHolds::other;
}

bool makeFolder(const std::string& path, std::string& error) {
    if (!CreateDirectoryW(wideText(path).c_str(), nullptr)) {
        error = systemErrorText(GetLastError());
        return false;
    }
    return true;
}

bool canWriteIn(const std::string& path, std::string& /*error*/) {
    const std::wstring wide = wideText(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    constexpr int writeAccess = 2;
    // False only when the attributes were read, the read-only one is set and _waccess refuses as
    // well; a path whose attributes cannot be read gives true.
    return attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) == 0 ||
           _waccess(wide.c_str(), writeAccess) == 0;
}

bool anyEntry(const std::string& path, const std::function<bool(const std::string&)>& matches,
              std::string& error) {
    WIN32_FIND_DATAW entry{};
    // The search takes a pattern, not a folder: "dumps" becomes "dumps\*".
    const HANDLE search = FindFirstFileW(wideText(path + "\\*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) {
        error = systemErrorText(GetLastError());
        return false;
    }
    bool found = false;
    // FindFirstFileW has already filled in an entry, so it is tested before the next is asked for;
    // a match ends the loop before found can be overwritten.
    do {
        found = matches(narrowText(entry.cFileName));
    } while (!found && FindNextFileW(search, &entry));
    FindClose(search);
    return found;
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
        // _close may set errno anew, so the reason _fdopen failed is kept across it.
        const int error = errno;
        _close(fd);
        errno = error;
    }
    return file;
}

void removeFile(const std::string& path) {
    DeleteFileW(wideText(path).c_str());
}

} // namespace ttt3d::frontend
