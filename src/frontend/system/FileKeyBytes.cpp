/*
 * Hands out keys one byte at a time from a buffer, which take() refills with poll and one read
 * whenever it runs empty, for the unlimited and the limited wait alike.
 */
#include "frontend/system/FileKeyBytes.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace ttt3d::frontend {

FileKeyBytes::FileKeyBytes(std::FILE* file) : fd_(file != nullptr ? fileno(file) : -1) {}

int FileKeyBytes::next() {
    return take(-1);
}

int FileKeyBytes::nextWithin(int millis) {
    return take(millis);
}

int FileKeyBytes::take(int millis) {
    while (at_ == size_) {
        if (fd_ < 0) {
            return -1;
        }
        pollfd waits[2] = {{fd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        const int ready = poll(waits, wakeFd_ >= 0 ? 2 : 1, millis);
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            return -1;
        }
        if (ready == 0) {
            return noByteYet;
        }
        // Checked before the read, so a stop wins over keys that are waiting too; a hang-up of the
        // wake descriptor also counts.
        if (wakeFd_ >= 0 && waits[1].revents != 0) {
            return -1;
        }
        const ssize_t count = read(fd_, buffer_.data(), buffer_.size());
        if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        if (count <= 0) {
            return -1;
        }
        at_ = 0;
        size_ = static_cast<std::size_t>(count);
    }
    // The bytes are unsigned, so 0xFF comes out as 255 and not as the -1 of the end.
    return buffer_[at_++];
}

} // namespace ttt3d::frontend
