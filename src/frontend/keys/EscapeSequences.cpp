/*
 * A state machine takes one byte at a time and says what it amounts to, holding only its state and
 * one number between calls. From ground, an Escape opens a sequence and the next byte chooses its
 * form; a final byte, a terminator or a byte that does not fit leads back out. The caller feeds
 * bytes and, when none follows in time, calls expire, which drops what is held so that later bytes
 * count as typed again.
 */
#include "frontend/keys/EscapeSequences.h"

namespace ttt3d::frontend {

namespace {

constexpr unsigned char escapeByte = 0x1b;
constexpr unsigned char csiIntroducer = '[';
constexpr unsigned char ss3Introducer = 'O';
constexpr unsigned char oscIntroducer = ']';
// The other control strings' introducers: APC, DCS, PM, SOS.
constexpr unsigned char apcIntroducer = '_';
constexpr unsigned char dcsIntroducer = 'P';
constexpr unsigned char pmIntroducer = '^';
constexpr unsigned char sosIntroducer = 'X';
constexpr unsigned char stringTerminator = '\\'; // after an Escape: ST
constexpr unsigned char bell = 0x07;
constexpr unsigned char cancel = 0x18;
constexpr unsigned char substitute = 0x1a;
// ECMA-48's byte classes of a control sequence.
constexpr unsigned char firstParameter = 0x20; // intermediates 0x20..0x2f, parameters 0x30..0x3f
constexpr unsigned char lastParameter = 0x3f;
constexpr unsigned char firstFinal = 0x40;
constexpr unsigned char lastFinal = 0x7e;
constexpr unsigned char pasteFinal = '~';
constexpr int pasteBeginsNumber = 200;
constexpr int pasteEndsNumber = 201;
constexpr unsigned char f2Final = 'Q';
constexpr int f2Number = 12;
constexpr unsigned char consoleF2 = 'B';
constexpr int largestNumber = 9999;
constexpr int decimalBase = 10;

bool isParameter(unsigned char byte) {
    return byte >= firstParameter && byte <= lastParameter;
}

bool isFinal(unsigned char byte) {
    return byte >= firstFinal && byte <= lastFinal;
}

bool beginsControlString(unsigned char byte) {
    return byte == apcIntroducer || byte == dcsIntroducer || byte == pmIntroducer ||
           byte == sosIntroducer;
}

} // namespace

// Also the way out of a broken sequence: the byte that broke it is typed, or, being an Escape,
// starts the next one.
DecodedInput EscapeDecoder::fromGround(unsigned char byte) {
    if (byte == escapeByte) {
        state_ = State::escape;
        return {};
    }
    state_ = State::ground;
    return {Decoded::byte, byte};
}

DecodedInput EscapeDecoder::feed(unsigned char byte) {
    switch (state_) {
    case State::ground:
        return fromGround(byte);
    case State::escape:
        if (byte == csiIntroducer) {
            state_ = State::csiStart;
            number_ = 0;
            return {};
        }
        if (byte == ss3Introducer) {
            state_ = State::ss3;
            return {};
        }
        if (byte == oscIntroducer) {
            state_ = State::osc;
            return {};
        }
        if (beginsControlString(byte)) {
            state_ = State::controlString;
            return {};
        }
        // The state stays at escape, so Escape Escape '[' 'A' gives one lone Escape and then a
        // swallowed arrow.
        if (byte == escapeByte) {
            // The first Escape stands alone; the second may begin a sequence.
            return {Decoded::escape, 0};
        }
        state_ = State::ground;
        return {Decoded::escapeThenByte, byte};
    case State::csiStart:
        // Only directly after the introducer does a second '[' mean a console key; after a
        // parameter it is an ordinary final byte.
        if (byte == csiIntroducer) {
            state_ = State::consoleKey;
            return {};
        }
        [[fallthrough]];
    case State::csi:
    case State::ss3:
        if (isParameter(byte)) {
            // The first parameter turns csiStart into csi, while ss3 has to stay itself, since the
            // numbered keys below count for csi alone.
            state_ = state_ == State::ss3 ? State::ss3 : State::csi;
            noteParameter(byte);
            return {};
        }
        if (isFinal(byte)) {
            // Read before the state is reset, which would lose it. It is false for a sequence
            // without parameters, where there is no number to compare.
            const bool csi = state_ == State::csi;
            state_ = State::ground;
            if (csi && byte == pasteFinal && number_ == pasteBeginsNumber) {
                return {Decoded::pasteBegins, 0};
            }
            if (csi && byte == pasteFinal && number_ == pasteEndsNumber) {
                return {Decoded::pasteEnds, 0};
            }
            // 'Q' counts whatever came before it, so Escape 'O' 'Q' and Escape '[' '1' ';' '5' 'Q'
            // both ask for the readout, while '~' needs the number to be exactly 12.
            if (byte == f2Final || (csi && byte == pasteFinal && number_ == f2Number)) {
                return {Decoded::readout, 0};
            }
            return {};
        }
        return fromGround(byte);
    case State::consoleKey:
        if (isFinal(byte)) {
            state_ = State::ground;
            return {byte == consoleF2 ? Decoded::readout : Decoded::nothing, 0};
        }
        return fromGround(byte);
    case State::osc:
    case State::controlString:
        // Nothing inside a string is typed. The Escape may be half of the terminator, so the next
        // byte decides.
        if (byte == escapeByte) {
            state_ = State::stringEscape;
        } else if (byte == cancel || byte == substitute || (byte == bell && state_ == State::osc)) {
            state_ = State::ground;
        }
        return {};
    case State::stringEscape:
        if (byte == stringTerminator) {
            state_ = State::ground;
            return {};
        }
        // The string ended at its Escape, which begins what this byte goes on with; a second
        // Escape begins it instead.
        state_ = State::escape;
        // The state is escape by now, so feeding the byte again goes one level deep and no
        // further. After an unfinished string, Escape '[' 'A' is thus read as an arrow, and Escape
        // 'x' as a lone Escape and 'x'.
        return byte == escapeByte ? DecodedInput{} : feed(byte);
    }
    return fromGround(byte);
}

void EscapeDecoder::noteParameter(unsigned char byte) {
    if (number_ < 0) {
        return;
    }
    // Checked before the digit is added, so the number never passes 99999 and cannot overflow:
    // 9999 still takes a digit, the one after that gives -1. A ';' gives -1 too, so "12;5" matches
    // no key number.
    if (byte < '0' || byte > '9' || number_ > largestNumber) {
        number_ = -1;
        return;
    }
    number_ = number_ * decimalBase + (byte - '0');
}

Decoded EscapeDecoder::expire() {
    // Only an Escape with nothing after it counts; one held inside a control string is swallowed
    // with the string.
    const bool lone = state_ == State::escape;
    state_ = State::ground;
    return lone ? Decoded::escape : Decoded::nothing;
}

} // namespace ttt3d::frontend
