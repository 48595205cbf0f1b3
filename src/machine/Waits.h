// Every wait of the machine, and the player's requests that cut waits short.
#pragma once

#include "machine/Host.h"

namespace ttt3d::machine {

class MusicPlayer;

enum class WaitEnd { reached, skipped };

class Waits {
public:
    explicit Waits(Host& host) : host_(host) {}
    Waits(const Waits&) = delete;
    Waits& operator=(const Waits&) = delete;

    // The music that a skip stops. Set once, before the first wait.
    void stopsOnSkip(MusicPlayer& music) { music_ = &music; }

    // Waits on the host's clock until the deadline and then takes the requests made meanwhile.
    // While skipping ahead it returns at once without waiting (skipped). A skip requested
    // meanwhile ends this wait at once, stops the music and makes every later wait return at
    // once until atInput; a quit ends the program with status 0 (throws ProgramEnd).
    WaitEnd until(Micros deadline);
    // True from a skip until the program next asks for input: nothing is to sound meanwhile.
    bool skipping() const { return skipping_; }

    // The program asks for input: skipping ends, and a skip made now is dropped (there is
    // nothing left to skip); a quit still ends the program.
    void atInput();

private:
    void takeRequests();
    [[noreturn]] void quit();

    Host& host_;
    MusicPlayer* music_ = nullptr;
    bool skipping_ = false;
};

} // namespace ttt3d::machine
