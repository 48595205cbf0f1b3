// The keys a terminal sends as escape sequences (arrows, Home, Delete, the function keys, the
// marks of a bracketed paste): told apart from the bytes of typed keys and from a lone Escape,
// so that they type nothing. Plain computation over the bytes as they come and the decision
// made when no byte follows an Escape in time; the caller owns the wait.
#pragma once

#include "machine/Host.h"

#include <cstdint>

namespace ttt3d::frontend {

// How long a front end waits after an Escape for the rest of a sequence: a terminal sends a
// sequence's bytes together, a player cannot follow Escape with another key this fast.
inline constexpr machine::Micros escapeSequenceWait = 50'000;

// What a byte fed in comes to.
enum class Decoded : std::uint8_t {
    nothing,        // held or swallowed: part of an escape sequence, or an Escape that waits
    byte,           // the byte for the byte-to-key path (keyFromByte)
    escape,         // a lone Escape
    escapeThenByte, // a lone Escape, then the byte for the byte-to-key path
    pasteBegins,    // the bytes up to pasteEnds were pasted (bracketed paste, CSI 200 ~)
    pasteEnds,      // CSI 201 ~
    readout,        // F2 (SS3 Q, CSI Q with modifiers, CSI 12 ~, the Linux console's [ B)
};

struct DecodedInput {
    Decoded kind = Decoded::nothing;
    unsigned char byte = 0;
};

// A sequence is CSI (Escape '[', parameters and intermediates, one final byte; the Linux
// console's function keys as Escape '[' '[' and a letter) or SS3 (Escape 'O', parameters, one
// final byte); or a control string, as a terminal's answers to queries are, whenever they
// come: APC, DCS, OSC, PM or SOS (Escape and '_', 'P', ']', '^' or 'X'), any bytes, ended by
// ST (Escape '\'), an OSC by BEL too, or cancelled by CAN or SUB; an Escape that begins no ST
// ends the string and begins what follows. Escape followed by any other byte is a lone Escape
// and that byte. A byte that cannot stand in the sequence under way ends it, swallowed, and is
// taken as a byte of its own.
class EscapeDecoder {
public:
    DecodedInput feed(unsigned char byte);
    // Whether bytes are held, waiting for the rest of a sequence: the caller waits up to
    // escapeSequenceWait for the next byte and calls expire() if none comes (a terminal sends
    // a string's bytes together too).
    bool waiting() const { return state_ != State::ground; }
    // No byte came in time: a held Escape alone is a lone Escape; a partial sequence is
    // swallowed.
    Decoded expire();

private:
    enum class State : std::uint8_t {
        ground,
        escape,
        csiStart,
        csi,
        consoleKey,
        ss3,
        osc,           // an OSC's bytes, which BEL ends too
        controlString, // the bytes of any other control string
        stringEscape,  // an Escape in a control string: ST, or the string's end and more
    };
    DecodedInput fromGround(unsigned char byte);
    void noteParameter(unsigned char byte);

    State state_ = State::ground;
    // The sequence's parameter as far as it is a plain number; -1 once it is none.
    int number_ = 0;
};

} // namespace ttt3d::frontend
