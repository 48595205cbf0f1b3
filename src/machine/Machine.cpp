#include "machine/Machine.h"

namespace ttt3d::machine {

Machine::Machine(Host& host_)
    : host(host_), waits(host_), music(host_, waits), console(screen, host_, errors, music, waits),
      graphics(screen, host_, errors, music) {
    waits.stopsOnSkip(music);
    screen.gridCharacters.fill(' ');
    host.attach(screen);
}

void Machine::pause(int counts) {
    host.pauseBegins();
    if (counts > 0) {
        waits.until(host.now() + counts * pauseCount_);
    }
}

} // namespace ttt3d::machine
