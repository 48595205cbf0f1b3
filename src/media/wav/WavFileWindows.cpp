/*
 * Gives the WAV writer the same file operations through the Windows C runtime, with paths turned
 * from UTF-8 to UTF-16 for the open.
 */
#include "media/wav/private/WavFile.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace ttt3d::wav {

namespace {

// The first call only measures, the second fills. The size is passed explicitly, so no final null
// is counted, and an empty text gives an empty result.
std::wstring wide(const std::string& text) {
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring result(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, result.data(), length);
    return result;
}

} // namespace

std::FILE* openForWriting(const std::string& path) {
    // The b stops the runtime from adding a CR before sample bytes that equal LF; the N keeps
    // child processes from inheriting the file.
    return _wfopen(wide(path).c_str(), L"wbN");
}

bool cannotSeek(std::FILE* file) {
    // Whatever is not a disk file, such as a pipe or a console, is written as a stream.
    return GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)))) != FILE_TYPE_DISK;
}

bool cutFile(std::FILE* file, std::int64_t size) {
    return _chsize_s(_fileno(file), size) == 0;
}

int descriptorOf(std::FILE* file) {
    return _fileno(file);
}

int keepFile(std::FILE* file) {
    return _dup(_fileno(file));
}

std::int64_t keptSize(int kept) {
    struct _stat64 info {};
    if (_fstat64(kept, &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG) {
        return -1;
    }
    return info.st_size;
}

bool cutKept(int kept, std::int64_t size) {
    return _chsize_s(kept, size) == 0;
}

bool writeKeptAtStart(int kept, const std::uint8_t* bytes, std::size_t count) {
    // The write goes to the current position, so that is moved to the start first, and it is not
    // put back afterwards.
    return _lseeki64(kept, 0, SEEK_SET) == 0 &&
           _write(kept, bytes, static_cast<unsigned>(count)) == static_cast<int>(count);
}

void closeKept(int kept) {
    _close(kept);
}

} // namespace ttt3d::wav
