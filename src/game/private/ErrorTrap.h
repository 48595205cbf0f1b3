// The one handler of machine errors: advice in the program's own words, then the end.
#pragma once

#include "machine/Machine.h"

namespace ttt3d {

// Clears the active screen, explains errors 53, 61, 70, 71 and 73 or reports any other
// number, and ends the program (status 0). Never returns.
[[noreturn]] void errorTrap(machine::Machine& machine, int errorNumber);

// Makes errorTrap the handler of every machine error of this machine, for the rest of the run.
void installErrorTrap(machine::Machine& machine);

} // namespace ttt3d
