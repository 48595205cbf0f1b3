#include "frontend/system/FileKeyBytes.h"

#include "frontend/keys/KeyBytes.h"
#include "frontend/system/StopEvent.h"

#include <cstring>
#include <io.h>
#include <windows.h>

// Windows has no wait on a pipe beside another handle (and Wine none on a console's bytes): a
// pipe or console is read by a thread of its own, one read at a time as the keys are wanted,
// and the wait for its bytes also wakes on a stop (StopEvent.h), ending as the end of the keys
// does; the wake descriptor is not needed. The reader, still in its read, ends with the
// process. A file is read at once, as its reads do not wait.

namespace ttt3d::frontend {

namespace {

// The one reader there is: a process reads its keys from one pipe or console. It reads its
// own handle to it, so that neither the C library's lock on the descriptor nor the closing of
// the keys' handle waits for its read.
struct Reader {
    int fd = -1;
    HANDLE handle = nullptr;
    HANDLE wanted = nullptr;
    HANDLE ready = nullptr;
    std::array<unsigned char, 4096> bytes{};
    int count = 0;
};
Reader reader;

DWORD WINAPI readOnRequest(void* /*unused*/) {
    for (;;) {
        WaitForSingleObject(reader.wanted, INFINITE);
        reader.count =
            _read(reader.fd, reader.bytes.data(), static_cast<unsigned>(reader.bytes.size()));
        SetEvent(reader.ready);
    }
}

bool startReader(int fd, HANDLE handle) {
    if (reader.fd == fd) {
        return true;
    }
    if (reader.fd >= 0 || !DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(),
                                           &reader.handle, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
        return false;
    }
    reader.wanted = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    reader.ready = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (reader.wanted == nullptr || reader.ready == nullptr) {
        return false;
    }
    reader.fd = fd;
    const HANDLE thread = CreateThread(nullptr, 0, &readOnRequest, nullptr, 0, nullptr);
    if (thread == nullptr) {
        reader.fd = -1;
        return false;
    }
    CloseHandle(thread);
    return true;
}

// What a read through the reader gave: as _read, or -1 after a stop.
int readWaking(int fd, HANDLE handle, unsigned char* into, std::size_t size) {
    const HANDLE stop = static_cast<HANDLE>(stopEvent());
    if (!startReader(fd, handle)) {
        return _read(fd, into, static_cast<unsigned>(size));
    }
    SetEvent(reader.wanted);
    const HANDLE waits[] = {reader.ready, stop};
    if (WaitForMultipleObjects(stop != nullptr ? 2 : 1, waits, FALSE, INFINITE) != WAIT_OBJECT_0) {
        return -1;
    }
    const int count = reader.count;
    if (count > 0) {
        std::memcpy(into, reader.bytes.data(), static_cast<std::size_t>(count));
    }
    return count;
}

} // namespace

FileKeyBytes::FileKeyBytes(std::FILE* file) : fd_(file != nullptr ? _fileno(file) : -1) {}

int FileKeyBytes::next() {
    while (at_ == size_) {
        if (fd_ < 0) {
            return -1;
        }
        const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd_));
        if (handle == INVALID_HANDLE_VALUE) {
            return -1;
        }
        const int count = GetFileType(handle) == FILE_TYPE_DISK
                              ? _read(fd_, buffer_.data(), static_cast<unsigned>(buffer_.size()))
                              : readWaking(fd_, handle, buffer_.data(), buffer_.size());
        if (count <= 0) {
            return -1;
        }
        at_ = 0;
        size_ = static_cast<std::size_t>(count);
    }
    return buffer_[at_++];
}

// The console's keys come through the reader's whole reads, which have no time limit; the
// Windows console sends no escape sequences to wait for.
int FileKeyBytes::nextWithin(int /*millis*/) {
    return next();
}

} // namespace ttt3d::frontend
