// The command line of ttt3d: its options, the help and the version, and the words in which it
// refuses what it cannot take.
#pragma once

#include "frontend/terminal/TerminalFrontEnd.h"
#include "frontend/window/WindowFrontEnd.h"

#include <optional>
#include <string>

namespace ttt3d {

// What the command line asks for: the front end, and the options of the run in it (a headless
// run takes the run options and leaves the window's).
struct CommandLine {
    bool headless = false;
    bool terminal = false;
    std::string review; // the keys file to review; empty for a game
    terminal::Graphics graphics = terminal::Graphics::automatic;
    window::WindowOptions window;
};

// Reads the arguments into `line`. The exit status when the program ends at its command line:
// after the help or the version (0, or machine::writeFailedStatus when it could not be
// written), or after one line on standard error for a usage error (machine::usageStatus);
// nothing when it goes on.
std::optional<int> readCommandLine(int argc, char** argv, CommandLine& line);

} // namespace ttt3d
