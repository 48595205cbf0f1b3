/*
 * Gives the WAV writer its file operations on POSIX: some on the open stream, others on a bare
 * descriptor, which also work after the stream is closed.
 */
#include "media/wav/private/WavFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ttt3d::wav {

std::FILE* openForWriting(const std::string& path) {
    return std::fopen(path.c_str(), "wbe");
}

bool cannotSeek(std::FILE* file) {
    // Pipes, FIFOs and sockets fail with ESPIPE; another error does not make the file a stream.
    return lseek(fileno(file), 0, SEEK_CUR) < 0 && errno == ESPIPE;
}

bool cutFile(std::FILE* file, std::int64_t size) {
    return ftruncate(fileno(file), static_cast<off_t>(size)) == 0;
}

int descriptorOf(std::FILE* file) {
    return fileno(file);
}

int keepFile(std::FILE* file) {
    // The duplicate stays open after fclose, so the header can still be repaired.
    return fcntl(fileno(file), F_DUPFD_CLOEXEC, 0);
}

std::int64_t keptSize(int kept) {
    struct stat info {};
    if (fstat(kept, &info) != 0 || !S_ISREG(info.st_mode)) {
        // Being below the 44 header bytes, -1 makes the repair leave the file alone.
        return -1;
    }
    return static_cast<std::int64_t>(info.st_size);
}

bool cutKept(int kept, std::int64_t size) {
    return ftruncate(kept, static_cast<off_t>(size)) == 0;
}

bool writeKeptAtStart(int kept, const std::uint8_t* bytes, std::size_t count) {
    // pwrite leaves the file position where it was; a short write counts as failure.
    return pwrite(kept, bytes, count, 0) == static_cast<ssize_t>(count);
}

void closeKept(int kept) {
    ::close(kept);
}

} // namespace ttt3d::wav
