// The terminal's bytes as keys and requests, as the window takes its keys.
#include "frontend/terminal/private/TerminalKeys.h"

#include "frontend/keys/TypeAhead.h"

#include <gtest/gtest.h>

#include <string>

namespace ttt3d::terminal {
namespace {

// The cast keeps bytes from 0x80 up from reaching take as negative numbers where char is signed.
// Nothing here calls expire, so an Escape at the very end stays undecided.
void feed(TerminalKeys& keys, const std::string& bytes) {
    for (const char c : bytes) {
        keys.take(static_cast<unsigned char>(c));
    }
}

// Empties the queue as it reads, so a second call returns only what was typed since the first.
std::string typed(TerminalKeys& keys) {
    std::string out;
    while (!keys.keys().empty()) {
        const machine::Key key = keys.keys().pop();
        out += key.kind == machine::KeyKind::enter       ? '\n'
               : key.kind == machine::KeyKind::backspace ? '\b'
                                                         : key.character;
    }
    return out;
}

TEST(TerminalKeys, EscapeSkipsAheadCtrlQQuitsAndOtherSequencesTypeNothing) {
    TerminalKeys keys;
    feed(keys, "Al\x1b[D\x1b[15~\x1bOHx\x7f\r");
    EXPECT_TRUE(keys.requests().empty());
    EXPECT_EQ(typed(keys), "Alx\b\n");
    // A lone Escape may still be the start of a sequence, so it becomes a request only once expire
    // ends the wait.
    feed(keys, "\x1b");
    EXPECT_TRUE(keys.waiting());
    EXPECT_TRUE(keys.requests().empty()) << "not before the wait runs out";
    keys.expire();
    feed(keys, "\x11");
    EXPECT_EQ(keys.requests().take(), machine::Request::skipAhead);
    EXPECT_EQ(keys.requests().take(), machine::Request::quit);
    EXPECT_EQ(keys.requests().take(), machine::Request::none);
    EXPECT_TRUE(keys.keys().empty());
    // The any-key mark is kept apart from the queue: it is set though no typed key is left, and
    // taking it clears it.
    EXPECT_TRUE(keys.takeAnyKey());
    EXPECT_FALSE(keys.takeAnyKey());
}

// Asked at once, among typed keys that stay where they are.
TEST(TerminalKeys, CtrlBAndF2AskForTheReadout) {
    TerminalKeys keys;
    // The literal is split because a hex escape takes every hex digit after it: "\x02b" would be
    // the single character 0x2B.
    feed(keys, "a\x02"
               "b\x1bOQc");
    EXPECT_EQ(keys.requests().take(), machine::Request::readout);
    EXPECT_EQ(keys.requests().take(), machine::Request::readout);
    EXPECT_EQ(keys.requests().take(), machine::Request::none);
    EXPECT_EQ(typed(keys), "abc");
}

TEST(TerminalKeys, TypeAheadHoldsFifteenKeysAndAPasteAWholeLine) {
    TerminalKeys keys;
    feed(keys, std::string(40, 'a'));
    EXPECT_EQ(typed(keys).size(), static_cast<std::size_t>(frontend::typeAheadKeys));
    const std::string line(100, 'b');
    // Between the markers 200~ and 201~ the type-ahead limit does not hold, so all 100 letters
    // arrive. The Escape is dropped by itself, and the x after it is still typed.
    feed(keys, "\x1b[200~" + line + "\r\x11\x1bx\x1b[201~");
    EXPECT_EQ(typed(keys), line + "\nx") << "Ctrl+Q and Escape pasted are no requests";
    EXPECT_TRUE(keys.requests().empty());
}

} // namespace
} // namespace ttt3d::terminal
