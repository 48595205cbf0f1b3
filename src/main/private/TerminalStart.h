// Starting the terminal front end, where the system has one (POSIX terminals): a module kept
// beside the program or where it is installed, opened only when the program plays in the
// terminal, so that no other run maps its libraries.
#pragma once

#include "frontend/terminal/TerminalFrontEnd.h"

namespace ttt3d {

// Whether the system has the terminal front end at all: without it the options that ask for
// it are not offered.
bool terminalFrontEndBuilt();

// Whether standard input and output are a terminal the front end can play on, one that
// places its cursor (TERM names one, not dumb); false where there is no terminal front end.
bool terminalAtHand();

// Whether standard input and output are a terminal that cannot place its cursor (TERM dumb
// or unset), on which the program plays as a headless run does.
bool dumbTerminalAtHand();

// Loads the terminal front end and runs the program in it; returns the exit status. Where
// there is none, when its module is missing or cannot be loaded, or with no terminal, it says
// so in one line on standard error and returns machine::noScreenStatus.
int startTerminal(const terminal::TerminalOptions& options, frontend::Program program);

} // namespace ttt3d
