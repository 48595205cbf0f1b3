#include "frontend/headless/private/TerminalPlay.h"

// On the Windows console, Ctrl+Z, the console's end of input, ends the keys as Ctrl+D does.

namespace ttt3d::headless {

namespace {

constexpr int endOfInputPosix = 4;    // Ctrl+D
constexpr int endOfInputWindows = 26; // Ctrl+Z

} // namespace

// A console that closes ends the process by its stop event.
bool TerminalPlay::hungUp() const {
    return false;
}

int TerminalKeyBytes::next() {
    if (ended_) {
        return -1;
    }
    const int byte = inner_.next();
    if (byte == endOfInputPosix || byte == endOfInputWindows) {
        ended_ = true;
        return -1;
    }
    return byte;
}

} // namespace ttt3d::headless
