#include "machine/MachineErrors.h"

#include "machine/ExitStatus.h"
#include "machine/Host.h"

namespace ttt3d::machine {

void MachineErrors::raise(int errorNumber) const {
    if (handler_ != nullptr) {
        handler_(context_, errorNumber);
    }
    // No handler yet, or one that broke its promise: the program cannot go on either way.
    throw ProgramEnd{noScreenStatus, errorNumber};
}

} // namespace ttt3d::machine
