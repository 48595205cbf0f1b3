/*
 * Ties the machine's devices to one host and turns a counted pause into a deadline on that host's
 * clock.
 */
#include "platform/Machine.h"

namespace ttt3d {

Machine::Machine(Host& host_)
    : host(host_), music(host_), console(screen, host_, errors, music),
      graphics(screen, host_, errors, music) {
    screen.gridCharacters.fill(' ');
    host.attach(screen);
}

void Machine::pause(int counts) {
    host.pauseBegins();
    if (counts > 0) {
        host.waitUntil(host.now() + counts * pauseCount_);
    }
}

} // namespace ttt3d
