#include "frontend/KeyBytes.h"

#include <io.h>

namespace ttt3d::frontend {

FileKeyBytes::FileKeyBytes(std::FILE* file) : fd_(file != nullptr ? _fileno(file) : -1) {}

// The read is the wait: Windows waits on no console or pipe beside another handle. A stop on
// the console cancels the read (StopSignalsWindows.cpp), which then ends as the keys' end
// does, so the wake descriptor is never needed.
int FileKeyBytes::next() {
    while (at_ == size_) {
        if (fd_ < 0) {
            return -1;
        }
        const int count = _read(fd_, buffer_.data(), static_cast<unsigned>(buffer_.size()));
        if (count <= 0) {
            return -1;
        }
        at_ = 0;
        size_ = static_cast<std::size_t>(count);
    }
    return buffer_[at_++];
}

} // namespace ttt3d::frontend
