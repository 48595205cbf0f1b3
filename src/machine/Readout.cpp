/*
 * Gathers the lines of one answer in a fixed buffer, then hands them to the host in one call; an
 * empty answer is not sent.
 */
#include "machine/Readout.h"

#include <algorithm>

namespace ttt3d::machine {

void Readout::answer() {
    if (handler_ == nullptr) {
        return;
    }
    length_ = 0;
    handler_(context_, *this);
    if (length_ > 0) {
        host_.readoutWritten(std::string_view(lines_.data(), length_));
    }
}

void Readout::say(std::string_view line) {
    // A line cut off at the room still ends as a line.
    if (length_ + line.size() + 1 > lines_.size()) {
        // With 4090 bytes used, 5 characters and the newline still fit. The inner min keeps the
        // unsigned subtraction from wrapping once the buffer is full.
        line = line.substr(0, lines_.size() - std::min(lines_.size(), length_ + 1));
    }
    append(line);
    append("\n");
}

void Readout::append(std::string_view text) {
    const std::size_t count = std::min(text.size(), lines_.size() - length_);
    std::copy_n(text.data(), count, lines_.data() + length_);
    length_ += count;
}

} // namespace ttt3d::machine
