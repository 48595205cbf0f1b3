// The escape sequences of a terminal's keys type nothing, a lone Escape is told apart, and
// every other byte passes on as it came.
#include "frontend/keys/EscapeSequences.h"

#include <gtest/gtest.h>

#include <string>

namespace ttt3d::frontend {
namespace {

// What the bytes come to, written out: the bytes passed on as they are, "<esc>" for a lone
// Escape, "<F2>" for the readout's key; `then` says whether the wait ran out after the last
// byte.
enum class Then { more, waitRunsOut };

std::string decode(const std::string& bytes, Then then) {
    EscapeDecoder decoder;
    std::string out;
    for (const char c : bytes) {
        const DecodedInput d = decoder.feed(static_cast<unsigned char>(c));
        if (d.kind == Decoded::escape || d.kind == Decoded::escapeThenByte) {
            out += "<esc>";
        }
        if (d.kind == Decoded::byte || d.kind == Decoded::escapeThenByte) {
            out += static_cast<char>(d.byte);
        }
        if (d.kind == Decoded::pasteBegins || d.kind == Decoded::pasteEnds) {
            out += d.kind == Decoded::pasteBegins ? "<paste>" : "</paste>";
        }
        if (d.kind == Decoded::readout) {
            out += "<F2>";
        }
    }
    if (then == Then::waitRunsOut && decoder.expire() == Decoded::escape) {
        out += "<esc>";
    }
    EXPECT_FALSE(decoder.waiting());
    return out;
}

TEST(EscapeDecoder, KeysSentAsSequencesTypeNothing) {
    const struct {
        const char* name;
        const char* bytes;
    } cases[] = {
        {"Left, Up (CSI)", "\x1b[D\x1b[A"},
        {"Left, Up (SS3, application cursor keys)", "\x1bOD\x1bOA"},
        {"Home (SS3), Delete", "\x1bOH\x1b[3~"},
        {"F5, F12", "\x1b[15~\x1b[24~"},
        {"F1, F3, F4 (SS3)", "\x1bOP\x1bOR\x1bOS"},
        {"Ctrl+Right, Shift+F3 (parameters)", "\x1b[1;5C\x1b[1;2R"},
        {"SS3 with a modifier", "\x1bO5P"},
        {"the Linux console's F1", "\x1b[[A"},
        {"a private sequence with an intermediate", "\x1b[?1;2 q"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decode(std::string("Al") + c.bytes + "x", Then::more), "Alx");
    }
}

// A terminal's answer to a query may come late (over ssh), in the middle of typing.
TEST(EscapeDecoder, ATerminalsAnswersTypeNothingWheneverTheyCome) {
    const struct {
        const char* name;
        const char* bytes;
    } cases[] = {
        {"kitty's graphics answer (APC)", "\x1b_Gi=31;OK\x1b\\"},
        {"kitty's refusal", "\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\"},
        {"a capability (DCS)", "\x1bP1+r544e=787465726d\x1b\\"},
        {"a colour (OSC), ended by BEL", "\x1b]11;rgb:0000/0000/0000\x07"},
        {"a colour (OSC), ended by ST", "\x1b]10;rgb:ffff/ffff/ffff\x1b\\"},
        {"a privacy message (PM)", "\x1b^note\x1b\\"},
        {"a string (SOS)", "\x1bXtext\x1b\\"},
        {"keys' bytes within a string", "\x1b_a\r\x02\x7f\x11"
                                        "b\x1b\\"},
        {"BEL within a string other than OSC", "\x1bPa\x07b\x1b\\"},
        {"cancelled by CAN", "\x1bPq#0;2;0;0;0\x18"},
        {"cancelled by SUB", "\x1b]0;title\x1a"},
        {"ended by the Escape of an arrow", "\x1b_Gi=31\x1b[A"},
        {"ended by the Escape of another string", "\x1b_Gi=31\x1b\x1bP1$r0m\x1b\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decode(std::string("Al") + c.bytes + "x", Then::more), "Alx");
    }
    EXPECT_EQ(decode("\x1b_Gi=31;O", Then::waitRunsOut), "") << "cut short by the wait";
    EXPECT_EQ(decode("\x1b]0;t\x1b", Then::waitRunsOut), "") << "its ST cut short by the wait";
}

TEST(EscapeDecoder, F2IsTheReadoutInEachOfItsForms) {
    const struct {
        const char* name;
        const char* bytes;
    } cases[] = {
        {"SS3", "\x1bOQ"},
        {"with a modifier", "\x1b[1;2Q"},
        {"rxvt's", "\x1b[12~"},
        {"the Linux console's", "\x1b[[B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decode(std::string("a") + c.bytes + "b", Then::more), "a<F2>b");
    }
}

TEST(EscapeDecoder, ALoneEscapeIsToldApartByTheWait) {
    const struct {
        const char* name;
        const char* bytes;
        Then then;
        const char* out;
    } cases[] = {
        {"alone, the wait runs out", "a\x1b", Then::waitRunsOut, "a<esc>"},
        {"twice", "\x1b\x1b", Then::waitRunsOut, "<esc><esc>"},
        {"before an arrow", "\x1b\x1b[A", Then::more, "<esc>"},
        // Alt+x, or Escape and a key at once: the key is typed.
        {"followed by a key", "\x1bx", Then::more, "<esc>x"},
        {"followed by Enter", "\x1b\r", Then::more, "<esc>\r"},
        {"a sequence cut short by the wait", "\x1b[1;", Then::waitRunsOut, ""},
        {"SS3 cut short by the wait", "\x1bO", Then::waitRunsOut, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decode(c.bytes, c.then), c.out);
    }
}

TEST(EscapeDecoder, ByteThatCannotStandInASequenceEndsItAndPassesOn) {
    const struct {
        const char* name;
        const char* bytes;
        const char* out;
    } cases[] = {
        {"Enter in a CSI", "\x1b[1\r", "\r"},
        {"Ctrl+B in an SS3", "\x1bO\x02", "\x02"},
        {"Backspace in the console's form", "\x1b[[\x7f", "\x7f"},
        {"an Escape that begins the next", "\x1b[1\x1b[Ab", "b"},
        // Bytes beyond ASCII are the byte-to-key path's to judge.
        {"a byte beyond ASCII", "\x1b[\xc3\xa9", "\xc3\xa9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decode(c.bytes, Then::more), c.out);
    }
    // Control bytes outside a sequence pass on untouched.
    for (int byte = 0; byte < 0x20; ++byte) {
        if (byte != 0x1b) {
            EXPECT_EQ(decode(std::string(1, static_cast<char>(byte)), Then::more),
                      std::string(1, static_cast<char>(byte)));
        }
    }
}

TEST(EscapeDecoder, TellsTheMarksOfAPaste) {
    EXPECT_EQ(decode("\x1b[200~ab\r\x1b[201~c", Then::more), "<paste>ab\r</paste>c");
    // Other numbers, and the same number in other sequences, mark nothing.
    EXPECT_EQ(decode("\x1b[2000~\x1b[20~\x1b[1;200~\x1bO200~\x1b[200A", Then::more), "");
}

TEST(EscapeDecoder, HoldsBytesOnlyWithinASequence) {
    EscapeDecoder decoder;
    EXPECT_FALSE(decoder.waiting());
    decoder.feed(0x1b);
    EXPECT_TRUE(decoder.waiting());
    decoder.feed('[');
    decoder.feed('1');
    EXPECT_TRUE(decoder.waiting());
    decoder.feed('~');
    EXPECT_FALSE(decoder.waiting());
}

} // namespace
} // namespace ttt3d::frontend
