// Whether there is a terminal to play on, which the program asks before it loads the terminal
// front end.
#pragma once

#include <unistd.h>

namespace ttt3d::terminal {

// Whether standard input and output are a terminal this front end can play on.
inline bool terminalAtHand() {
    return isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0;
}

} // namespace ttt3d::terminal
