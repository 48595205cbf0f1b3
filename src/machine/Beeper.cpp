/*
 * Sounds one tone after the music, testing for a skip only once that wait ends.
 */
#include "machine/Beeper.h"

namespace ttt3d::machine {

void Beeper::beep() {
    music_.waitUntilSilent();
    if (waits_.skipping()) {
        return;
    }
    const Micros start = host_.now();
    host_.beep(start, beepLength, beepHertz);
    waits_.until(start + beepLength);
}

} // namespace ttt3d::machine
