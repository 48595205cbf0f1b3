#include "frontend/system/OutputStream.h"

#include <cerrno>
#include <cstring>

namespace ttt3d::frontend {

// The C library's streams are the same on POSIX and on Windows: one form for both.

std::FILE* standardOutputStream() {
    return stdout;
}

bool writeBytes(std::FILE* file, std::string_view bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

bool flushStream(std::FILE* file) {
    return std::fflush(file) == 0;
}

bool closeStream(std::FILE* file) {
    return std::fclose(file) == 0;
}

bool writeStandardError(std::string_view text) {
    // Standard error is unbuffered; the flush hands on what a buffer given to it may hold.
    return writeBytes(stderr, text) && flushStream(stderr);
}

std::string errorText(int errnoValue) {
    return std::strerror(errnoValue);
}

void clearLastError() {
    errno = 0;
}

} // namespace ttt3d::frontend
