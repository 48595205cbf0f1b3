// The machine's beep: one short tone of its own on the speaker, after any music.
#pragma once

#include "machine/Host.h"
#include "machine/MusicPlayer.h"
#include "machine/Waits.h"

namespace ttt3d::machine {

inline constexpr int beepHertz = 800;
inline constexpr Micros beepLength = 250'000;

class Beeper {
public:
    Beeper(Host& host, MusicPlayer& music, Waits& waits)
        : host_(host), music_(music), waits_(waits) {}

    // Waits for music still playing, then a tone of beepHertz for beepLength (and waits for
    // it); nothing while skipping ahead.
    void beep();

private:
    Host& host_;
    MusicPlayer& music_;
    Waits& waits_;
};

} // namespace ttt3d::machine
