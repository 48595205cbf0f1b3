// Starting the terminal front end, where the system has one (POSIX terminals).
#pragma once

#include "frontend/terminal/TerminalFrontEnd.h"

namespace ttt3d {

// Whether standard input and output are a terminal the front end can play on; false where
// there is no terminal front end.
bool terminalAtHand();

// Runs the program in the terminal front end; returns the exit status. Where there is none,
// or no terminal, it says so in one line on standard error and returns 1.
int startTerminal(const terminal::TerminalOptions& options, frontend::Program program);

} // namespace ttt3d
