// The in-memory machine: screen, console, graphics and music behind one Host.
#pragma once

#include "platform/GraphicsScreen.h"
#include "platform/Host.h"
#include "platform/MusicPlayer.h"
#include "platform/PlatformErrors.h"
#include "platform/ScreenState.h"
#include "platform/TextConsole.h"
#include "platform/Waits.h"

namespace ttt3d {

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
    PlatformErrors errors;
    MusicPlayer music;
    TextConsole console;
    GraphicsScreen graphics;

private:
    Micros pauseCount_ = defaultPauseCount;
};

} // namespace ttt3d
