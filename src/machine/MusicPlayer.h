// The tone generator: music strings played through a queue of 38 entries.
#pragma once

#include "machine/Host.h"
#include "machine/MusicLanguage.h"
#include "machine/Waits.h"

#include <array>
#include <string_view>

namespace ttt3d::machine {

enum class MusicStatus { queued, badString };

class MusicPlayer final : public Silenceable {
public:
    static constexpr int queueCapacity = 38;

    // `waits` may still be in the making: the constructor only keeps the reference.
    MusicPlayer(Host& host, Waits& waits) : host_(host), waits_(waits) {}

    // Music language, letters in either case, blanks skipped:
    //   MB / MF   background (return once queued) / foreground (return once played)
    //   MN ML MS  normal (tone 7/8 of the note), legato (all), staccato (3/4)
    //   L n       note length 1/n, 1..64;  T n  quarter notes a minute, 32..255
    //   O n       octave 0..6;  > and <  one octave up or down
    //   A..G      a note, optionally # or + (sharp) or - (flat), a length 1..64 and dots
    //   P n       a pause of length 1/n, 1..64
    // A note takes two entries (tone, silence), a pause one. While the queue is full the call
    // waits on the clock for the oldest entry to finish playing. A malformed string is refused
    // whole (badString) and nothing of it is queued; the settings stay as they were. While
    // skipping ahead the settings change as the string says but nothing is queued.
    MusicStatus play(std::string_view music);

    // Waits until everything queued has played.
    void waitUntilSilent();
    // Drops everything not yet played.
    void stop() override;
    // Entries still queued or playing now.
    int queued();
    // When the last queued entry ends (or ended).
    Micros endOfQueue() const { return lastEnd_; }

private:
    // Queues the sounds of a string known to be well formed.
    void perform(std::string_view music);
    void enqueue(Micros length, int hertz);
    void dropFinished();

    Host& host_;
    Waits& waits_;
    MusicSettings settings_;
    std::array<Micros, queueCapacity> ends_{}; // ring of end times, oldest at head_
    int head_ = 0;
    int count_ = 0;
    Micros lastEnd_ = 0;
};

} // namespace ttt3d::machine
