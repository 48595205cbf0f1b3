/*
 * Hands the fixed tune string to the graphics screen's music player.
 */
#include "view/private/Tune.h"

namespace ttt3d {

void playTune(machine::Machine& machine) {
    machine.graphics.playMusic(tuneMusic);
}

} // namespace ttt3d
