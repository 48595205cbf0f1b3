// The in-memory machine: screen, console, graphics and music behind one Host, and the
// program's own start, pace and end.
#pragma once

#include "machine/Beeper.h"
#include "machine/GraphicsScreen.h"
#include "machine/Host.h"
#include "machine/MachineErrors.h"
#include "machine/MusicPlayer.h"
#include "machine/Readout.h"
#include "machine/ScreenState.h"
#include "machine/TextConsole.h"
#include "machine/Waits.h"

#include <string_view>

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

    // Stops the music, puts back the screen mode of program start and ends the program with
    // status 0.
    [[noreturn]] void endProgram();
    // Stops the music and has the host start the named program file of the current folder
    // in place of this program; a failure is raised as the machine error the host answers
    // (52 a name that cannot be a file of the current folder, 53 not found, 75 access refused,
    // 70 locked, 72 unreadable, 54 not a program, 57 any other).
    [[noreturn]] void runProgram(std::string_view fileName);

    Host& host;
    ScreenState screen;
    MachineErrors errors;
    // The program's answer to a readout request; the waits take the request.
    Readout readout;
    // The program's answer to a hint request, said as a readout is.
    Readout hint;
    // Made before the waits, which stop it at a skip; it waits on them in turn.
    MusicPlayer music;
    Waits waits;
    Beeper beeper;
    TextConsole console;
    GraphicsScreen graphics;

private:
    Micros pauseCount_ = defaultPauseCount;
};

} // namespace ttt3d::machine
