// The music language that MusicPlayer plays, read one command at a time: what each command
// does to the settings, and the sound each note or pause makes. Reading queues nothing, so
// a string can be checked whole before any of it plays.
#pragma once

#include "machine/Host.h"

#include <cstddef>
#include <string_view>

namespace ttt3d::machine {

// Hertz of a note: semitone 0 is C of octave 0, which sounds as C2 of scientific pitch
// (octave n of the music language is octave n + 2 there: A of octave 2 is 440 Hz). The
// speaker's timer divides a 1,193,182 Hz clock by a whole number, so the tone is the nearest
// such frequency, in whole hertz: F of octave 3 is 699, not 698.
int noteHertz(int semitone);

// What the commands before have set; a string goes on from where the last one left them.
struct MusicSettings {
    int octave = 4;
    int length = 4;
    int tempo = 120;
    int style = 7; // eighths of a note that sound
    bool background = false;
};

// One note or pause: `length` of `hertz` (0 for silence), then `rest` of silence.
struct MusicSound {
    Micros length = 0;
    int hertz = 0;
    Micros rest = 0;
};

enum class MusicStep { setting, sound, end, badString };

class MusicReader {
public:
    // Reads `music`, changing `settings` as its commands say; both must outlive the reader.
    MusicReader(std::string_view music, MusicSettings& settings)
        : text_(music), settings_(settings) {}

    // The next command: `setting` when it changed the settings, `sound` when it is a note or
    // pause (then in `sound`), `end` after the last. `badString` at a malformed command;
    // the settings may have changed before it.
    MusicStep next(MusicSound& sound);

private:
    MusicStep mode();
    MusicStep note(char letter, MusicSound& sound);
    MusicStep pause(MusicSound& sound);

    void skipBlanks();
    bool atEnd();
    char take();
    char peek();
    bool hasDigit();
    bool number(int low, int high, int& value);

    std::string_view text_;
    std::size_t pos_ = 0;
    MusicSettings& settings_;
};

} // namespace ttt3d::machine
