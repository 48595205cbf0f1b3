// The keys of a file, a pipe or a terminal, as the system reads them.
#pragma once

#include "frontend/keys/KeyBytes.h"

#include <array>
#include <cstddef>
#include <cstdio>

namespace ttt3d::frontend {

// Reads the file's descriptor as it comes (not through the FILE's buffer), so that a wait for
// the next byte can also wake on another descriptor. The file stays the caller's.
class FileKeyBytes final : public KeyBytes {
public:
    explicit FileKeyBytes(std::FILE* file);
    int next() override;
    int nextWithin(int millis) override;
    // Once `fd` is readable (the stop signals' wake pipe), next() gives -1 as at the end.
    void wakeOn(int fd) { wakeFd_ = fd; }

private:
    // Reads more bytes once the buffer is used up, waiting up to `millis` (-1: for ever); the
    // next byte or what next() and nextWithin give without one.
    int take(int millis);

    int fd_;
    int wakeFd_ = -1;
    std::array<unsigned char, 4096> buffer_{};
    std::size_t at_ = 0;
    std::size_t size_ = 0;
};

} // namespace ttt3d::frontend
