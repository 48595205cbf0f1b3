/*
 * Wires the machine's parts to one host and ends a run either by throwing ProgramEnd or by handing
 * over to another program.
 */
#include "machine/Machine.h"

#include "machine/ExitStatus.h"

namespace ttt3d::machine {

// music takes a reference to waits before waits is constructed, so its constructor may keep it but
// not use it.
Machine::Machine(Host& host_)
    : host(host_), readout(host_), hint(host_), music(host_, waits),
      waits(host_, music, readout, hint), beeper(host_, music, waits),
      console(screen, host_, errors, beeper, waits), graphics(screen, host_, errors, music) {
    screen.gridCharacters.fill(' ');
    host.attach(screen);
}

void Machine::pause(int counts) {
    host.pauseBegins();
    if (counts > 0) {
        waits.until(host.now() + counts * pauseCount_);
    }
}

void Machine::endProgram() {
    music.stop();
    host.programEnding(0);
    // The mode of program start is the text screen; switching to it clears the screen.
    if (screen.mode != ScreenMode::text) {
        console.setTextMode();
    }
    throw ProgramEnd{endedStatus};
}

void Machine::runProgram(std::string_view fileName) {
    music.stop();
    // startProgram returns only on failure.
    errors.raise(host.startProgram(fileName));
}

} // namespace ttt3d::machine
