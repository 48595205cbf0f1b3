#include "platform/FrontEnd.h"

namespace ttt3d {

int runProgramOnMachine(Machine& machine, Program program) {
    try {
        program(machine);
    } catch (const ProgramEnd& end) {
        return end.status;
    }
    // A program that returns has nothing more to say: end as endProgram would.
    return 0;
}

} // namespace ttt3d
