// The in-memory machine: screen, console, graphics and music behind one Host.
#pragma once

#include "machine/GraphicsScreen.h"
#include "machine/Host.h"
#include "machine/MachineErrors.h"
#include "machine/MusicPlayer.h"
#include "machine/ScreenState.h"
#include "machine/TextConsole.h"
#include "machine/Waits.h"

namespace ttt3d::machine {

// One pause count lasts this long unless the front end says otherwise.
inline constexpr Micros defaultPauseCount = 1000;

class Machine {
public:
    explicit Machine(Host& host);
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // The program's counted wait: counts x the pace, on the host's clock (cut short by a skip,
    // see Waits). Nothing is read or drawn meanwhile.
    void pause(int counts);
    // Length of one pause count, 0 and above.
    void setPauseCount(Micros length) { pauseCount_ = length; }

    Host& host;
    Waits waits;
    ScreenState screen;
    MachineErrors errors;
    MusicPlayer music;
    TextConsole console;
    GraphicsScreen graphics;

private:
    Micros pauseCount_ = defaultPauseCount;
};

} // namespace ttt3d::machine
