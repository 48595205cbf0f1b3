// Whether there is a terminal to play on, which the program asks before it loads the terminal
// front end.
#pragma once

#include <cstdlib>
#include <string_view>
#include <unistd.h>

namespace ttt3d::terminal {

// Whether standard input and output are a terminal this front end can play on.
inline bool terminalAtHand() {
    return isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0;
}

// Whether a terminal named `term` (may be null) places the cursor where it is told: not a
// dumb one (an editor's shell buffer) or one that names no kind at all.
inline bool addressableTerminal(const char* term) {
    return term != nullptr && *term != '\0' && std::string_view(term) != "dumb";
}

// The same for the terminal that TERM names.
inline bool terminalAddressable() {
    return addressableTerminal(std::getenv("TERM"));
}

} // namespace ttt3d::terminal
