#include "machine/MusicLanguage.h"

#include <cctype>
#include <cmath>

namespace ttt3d::machine {

namespace {

constexpr double timerClock = 1193182.0;
// A of octave 2 in this numbering, and its pitch.
constexpr int concertA = 33;
constexpr double concertAHertz = 440.0;
constexpr int semitonesPerOctave = 12;
// 2 to the power k / 12 for each step k of an octave, the double nearest each. Whole octaves
// are exact doublings, so these twelve give every equal-tempered pitch without libm's pow,
// whose code and tables a window's run would keep resident for the tune alone.
constexpr double stepRatio[semitonesPerOctave] = {
    1.0,
    1.0594630943592953,
    1.122462048309373,
    1.189207115002721,
    1.2599210498948732,
    1.3348398541700344,
    1.4142135623730951,
    1.4983070768766815,
    1.5874010519681994,
    1.681792830507429,
    1.7817974362806785,
    1.8877486253633868,
};
// A whole note at one quarter note a minute, in microseconds.
constexpr long long wholeNoteAtOneBeat = 240'000'000LL;
// Beyond any value the commands take: a longer number is refused before it can overflow.
constexpr long long largestNumber = 100000;

// Semitone of each letter A..G above C.
constexpr int letterSemitone[7] = {9, 11, 0, 2, 4, 5, 7};

// The cast matters because toupper is undefined for negative char values.
char upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

} // namespace

int noteHertz(int semitone) {
    const int fromA = semitone - concertA;
    int octaves = fromA / semitonesPerOctave;
    int step = fromA % semitonesPerOctave;
    if (step < 0) {
        step += semitonesPerOctave;
        --octaves;
    }
    double exact = concertAHertz * stepRatio[step];
    for (; octaves > 0; --octaves) {
        exact *= 2;
    }
    for (; octaves < 0; ++octaves) {
        exact /= 2;
    }
    const double divisor = std::round(timerClock / exact);
    return static_cast<int>(std::lround(timerClock / divisor));
}

MusicStep MusicReader::next(MusicSound& sound) {
    if (atEnd()) {
        return MusicStep::end;
    }
    MusicSettings& s = settings_;
    const char command = take();
    switch (command) {
    case 'M':
        return mode();
    case 'L':
        return number(1, 64, s.length) ? MusicStep::setting : MusicStep::badString;
    case 'T':
        return number(32, 255, s.tempo) ? MusicStep::setting : MusicStep::badString;
    case 'O':
        return number(0, 6, s.octave) ? MusicStep::setting : MusicStep::badString;
    case '>':
        // Stepping past either end of the range stays at the limit, whereas O with a number above
        // 6 is a bad string.
        s.octave = s.octave < 6 ? s.octave + 1 : 6;
        return MusicStep::setting;
    case '<':
        s.octave = s.octave > 0 ? s.octave - 1 : 0;
        return MusicStep::setting;
    case 'P':
        return pause(sound);
    case 'A':
    case 'B':
    case 'C':
    case 'D':
    case 'E':
    case 'F':
    case 'G':
        return note(command, sound);
    default:
        return MusicStep::badString;
    }
}

MusicStep MusicReader::mode() {
    if (atEnd()) {
        return MusicStep::badString;
    }
    switch (take()) {
    case 'B':
        settings_.background = true;
        break;
    case 'F':
        settings_.background = false;
        break;
    case 'N':
        settings_.style = 7;
        break;
    case 'L':
        settings_.style = 8;
        break;
    case 'S':
        settings_.style = 6;
        break;
    default:
        return MusicStep::badString;
    }
    return MusicStep::setting;
}

MusicStep MusicReader::pause(MusicSound& sound) {
    int n = 0;
    if (!number(1, 64, n)) {
        return MusicStep::badString;
    }
    // At tempo 120, P4 lasts 240,000,000 / (120 x 4) = 500,000 microseconds.
    sound = {wholeNoteAtOneBeat / (static_cast<long long>(settings_.tempo) * n), 0, 0};
    return MusicStep::sound;
}

MusicStep MusicReader::note(char letter, MusicSound& sound) {
    // A in octave 2 is 2 x 12 + 9 = 33. A flat on C in octave 0 gives -1, which noteHertz takes
    // like any other semitone because it computes instead of using a table.
    int semitone = settings_.octave * 12 + letterSemitone[letter - 'A'];
    const char accidental = peek();
    if (accidental == '#' || accidental == '+') {
        take();
        ++semitone;
    } else if (accidental == '-') {
        take();
        --semitone;
    }
    // A length written after the note holds for that note alone; the L setting stays.
    int length = settings_.length;
    if (hasDigit() && !number(1, 64, length)) {
        return MusicStep::badString;
    }
    // Whole microseconds per note; the tone part is rounded down and the silence takes the
    // rest, so notes follow each other without drift.
    long long whole = wholeNoteAtOneBeat / (static_cast<long long>(settings_.tempo) * length);
    long long dotted = whole;
    // Each dot adds half of what was added before: 500,000 with two dots is 500,000 + 250,000 +
    // 125,000 = 875,000.
    while (peek() == '.') {
        take();
        dotted /= 2;
        whole += dotted;
    }
    // In normal style 500,000 splits into 437,500 of tone and 62,500 of rest; legato (8) leaves no
    // rest.
    const long long tone = whole * settings_.style / 8;
    sound = {tone, noteHertz(semitone), whole - tone};
    return MusicStep::sound;
}

void MusicReader::skipBlanks() {
    while (pos_ < text_.size() && text_[pos_] == ' ') {
        ++pos_;
    }
}

bool MusicReader::atEnd() {
    skipBlanks();
    return pos_ >= text_.size();
}

// Needs a character at the position: call it only after atEnd was false or peek or hasDigit found
// something.
char MusicReader::take() {
    return upper(text_[pos_++]);
}

// The null character at the end matches no sign or dot, so note needs no end test of its own.
char MusicReader::peek() {
    skipBlanks();
    return pos_ < text_.size() ? upper(text_[pos_]) : '\0';
}

bool MusicReader::hasDigit() {
    skipBlanks();
    return pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]));
}

bool MusicReader::number(int low, int high, int& value) {
    if (!hasDigit()) {
        return false;
    }
    long long n = 0;
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
        n = n * 10 + (text_[pos_++] - '0');
        if (n > largestNumber) {
            return false;
        }
    }
    // The value is stored before the range test, so L99 leaves 99 in the settings although it is
    // refused. After badString the settings should be thrown away, which is why MusicPlayer tries
    // a string on a copy first.
    value = static_cast<int>(n);
    return value >= low && value <= high;
}

} // namespace ttt3d::machine
