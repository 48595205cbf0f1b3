/*
 * Turns a music string into tones and silences with exact start times on the host's clock. A
 * string is interpreted twice: first on a copy of the settings without sound, to find mistakes,
 * then on the real settings with every note queued. Notes are laid end to end at lastEnd_, while a
 * ring of end times (ends_, head_, count_) tells how many are still unfinished. Finished entries
 * leave the ring only when dropFinished runs, so the methods that depend on the count call it
 * first.
 */
#include "platform/MusicPlayer.h"

#include <cctype>
#include <cmath>

namespace ttt3d {

namespace {

constexpr double timerClock = 1193182.0;

// Walks through the string, ignoring case and the blanks between items. next() neither skips
// blanks nor checks for the end, so atEnd() or peek() has to come before it.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    void skipBlanks() {
        while (pos_ < text_.size() && text_[pos_] == ' ') {
            ++pos_;
        }
    }
    bool atEnd() {
        skipBlanks();
        return pos_ >= text_.size();
    }
    char next() {
        return static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_++])));
    }
    char peek() {
        skipBlanks();
        return pos_ < text_.size()
                   ? static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_])))
                   : '\0';
    }
    bool hasDigit() {
        skipBlanks();
        return pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]));
    }
    // A number in low..high; false when there is none or it is out of range.
    bool number(int low, int high, int& value) {
        if (!hasDigit()) {
            return false;
        }
        long n = 0;
        while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
            n = n * 10 + (text_[pos_++] - '0');
            // Stops long before a long run of digits could overflow n.
            if (n > 100000) {
                return false;
            }
        }
        value = static_cast<int>(n);
        return value >= low && value <= high;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Semitone of each letter A..G above C.
constexpr int letterSemitone[7] = {9, 11, 0, 2, 4, 5, 7};

} // namespace

// The pitch is what a whole-number divisor of the timer clock can give, not the exact one. For
// semitone 33, 1193182 / 440 is about 2711.8, rounded to 2712, and dividing back gives 439.96, so
// 440.
int noteHertz(int semitone) {
    // A of octave 2 in this numbering is 440 Hz.
    const double exact = 440.0 * std::pow(2.0, (semitone - 33) / 12.0);
    const double divisor = std::round(timerClock / exact);
    return static_cast<int>(std::lround(timerClock / divisor));
}

MusicStatus MusicPlayer::play(std::string_view music) {
    Settings trial = settings_;
    // A mistake anywhere in the string leaves the settings and the queue untouched, even if good
    // notes come before it.
    if (interpret(music, trial, false) == MusicStatus::badString) {
        return MusicStatus::badString;
    }
    interpret(music, settings_, true);
    // Read after the string has run, so an MB or MF inside it already decides whether this call
    // waits.
    if (!settings_.background) {
        waitUntilSilent();
    }
    return MusicStatus::queued;
}

MusicStatus MusicPlayer::interpret(std::string_view music, Settings& s, bool perform) {
    Reader in(music);
    while (!in.atEnd()) {
        const char command = in.next();
        int n = 0;
        switch (command) {
        case 'M': {
            if (in.atEnd()) {
                return MusicStatus::badString;
            }
            const char mode = in.next();
            if (mode == 'B') {
                s.background = true;
            } else if (mode == 'F') {
                s.background = false;
            } else if (mode == 'N') {
                // The style is the number of eighths of a note that sound; the rest of it is
                // silent.
                s.style = 7;
            } else if (mode == 'L') {
                s.style = 8;
            } else if (mode == 'S') {
                s.style = 6;
            } else {
                return MusicStatus::badString;
            }
            break;
        }
        case 'L':
            if (!in.number(1, 64, s.length)) {
                return MusicStatus::badString;
            }
            break;
        case 'T':
            if (!in.number(32, 255, s.tempo)) {
                return MusicStatus::badString;
            }
            break;
        case 'O':
            if (!in.number(0, 6, s.octave)) {
                return MusicStatus::badString;
            }
            break;
        case '>':
            // At either end of the range the octave stays where it is; only an O command with a
            // bad number is an error.
            s.octave = s.octave < 6 ? s.octave + 1 : 6;
            break;
        case '<':
            s.octave = s.octave > 0 ? s.octave - 1 : 0;
            break;
        case 'P': {
            if (!in.number(1, 64, n)) {
                return MusicStatus::badString;
            }
            if (perform) {
                // A whole note is four beats, and 240,000,000 is four minutes in microseconds. At
                // tempo 120 a length of 4 gives 240,000,000 / 480 = 500,000, half a second.
                enqueue(240'000'000LL / (static_cast<long long>(s.tempo) * n), 0);
            }
            break;
        }
        case 'A':
        case 'B':
        case 'C':
        case 'D':
        case 'E':
        case 'F':
        case 'G': {
            int semitone = s.octave * 12 + letterSemitone[command - 'A'];
            const char accidental = in.peek();
            if (accidental == '#' || accidental == '+') {
                in.next();
                ++semitone;
            } else if (accidental == '-') {
                in.next();
                --semitone;
            }
            int length = s.length;
            // A number after the letter holds for this note alone; s.length stays as the L command
            // set it.
            if (in.hasDigit() && !in.number(1, 64, length)) {
                return MusicStatus::badString;
            }
            // Whole microseconds per note; the tone part is rounded down and the silence
            // takes the rest, so notes follow each other without drift.
            long long note = 240'000'000LL / (static_cast<long long>(s.tempo) * length);
            long long dotted = note;
            // Each dot adds half of what the one before added: 500,000 becomes 750,000 with one
            // dot and 875,000 with two.
            while (in.peek() == '.') {
                in.next();
                dotted /= 2;
                note += dotted;
            }
            if (perform) {
                // With style 7 a note of 500,000 sounds for 437,500 and is silent for 62,500. With
                // style 8 nothing is left over, and the note takes one queue entry instead of two.
                const long long tone = note * s.style / 8;
                enqueue(tone, noteHertz(semitone));
                if (note > tone) {
                    enqueue(note - tone, 0);
                }
            }
            break;
        }
        default:
            return MusicStatus::badString;
        }
    }
    return MusicStatus::queued;
}

void MusicPlayer::dropFinished() {
    const Micros now = host_.now();
    while (count_ > 0 && ends_[head_] <= now) {
        head_ = (head_ + 1) % queueCapacity;
        --count_;
    }
}

void MusicPlayer::enqueue(Micros length, int hertz) {
    dropFinished();
    // A full ring holds the caller up until its oldest entry ends. A skip breaks the wait, and the
    // note is then dropped without moving lastEnd_.
    while (count_ == queueCapacity && !waits_.skipping()) {
        waits_.until(ends_[head_]);
        dropFinished();
    }
    if (waits_.skipping()) {
        return;
    }
    const Micros now = host_.now();
    // Joins on to music still playing, or starts now if the queue has already run dry.
    const Micros start = lastEnd_ > now ? lastEnd_ : now;
    if (hertz > 0) {
        host_.sound(start, length, hertz);
    }
    // Silences move the end and take a ring entry too, although the host is not told of them.
    lastEnd_ = start + length;
    ends_[(head_ + count_) % queueCapacity] = lastEnd_;
    ++count_;
}

void MusicPlayer::waitUntilSilent() {
    waits_.until(lastEnd_);
    dropFinished();
}

void MusicPlayer::stop() {
    const Micros now = host_.now();
    host_.silence(now);
    head_ = 0;
    count_ = 0;
    // Without this the next note would wait for the end of music that was cut off.
    if (lastEnd_ > now) {
        lastEnd_ = now;
    }
}

int MusicPlayer::queued() {
    dropFinished();
    return count_;
}

} // namespace ttt3d
