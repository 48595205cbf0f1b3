// The window's type-ahead buffer, and the paste that fills it.
#include "frontend/window/private/KeyQueue.h"

#include "frontend/KeyBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace ttt3d::window {
namespace {

// Fills a KeyQueue by typing and by pasting, then empties it through drain() to compare the keys,
// as bytes, with the expected text. Typing stops at typeAheadKeys, while a paste may go on to the
// queue's full capacity.
machine::Key character(char c) {
    return {machine::KeyKind::character, c};
}

std::string drain(KeyQueue& keys) {
    std::string bytes;
    while (!keys.empty()) {
        bytes += frontend::keyByte(keys.pop());
    }
    return bytes;
}

TEST(KeyQueue, TypeAheadHolds15KeysAndLosesTheRest) {
    KeyQueue keys;
    for (char c = 'a'; c < 'a' + 20; ++c) {
        // The first 15 letters, a to o, are accepted; p to t are refused and do not push out older
        // keys.
        EXPECT_EQ(keys.typed(character(c)), c < 'a' + frontend::typeAheadKeys) << c;
    }
    EXPECT_EQ(drain(keys), "abcdefghijklmno");
    // Room again once read, and the order kept across the ring's end.
    for (int round = 0; round < 40; ++round) {
        ASSERT_TRUE(keys.typed(character('x')));
        ASSERT_TRUE(keys.typed({machine::KeyKind::backspace, 0}));
        ASSERT_EQ(drain(keys), "x\b");
    }
}

TEST(KeyQueue, APasteFillsAWholeLineWhateverTheTypeAhead) {
    KeyQueue keys;
    for (int i = 0; i < frontend::typeAheadKeys; ++i) {
        keys.typed(character('t'));
    }
    // 300 letters are more than the room left, so the paste stops at capacity and the surplus is
    // lost.
    pasteText(std::string(300, 'p'), keys);
    EXPECT_EQ(keys.size(), KeyQueue::capacity);
    EXPECT_FALSE(keys.typed(character('t')));
}

TEST(KeyQueue, PastedTextTypesPrintableAsciiAndLineBreaksAsEnter) {
    // A carriage return with its line feed makes one Enter. Tabs, 0x7F and both bytes of the
    // accented letter are dropped.
    const std::pair<std::string, std::string> cases[] = {
        {"231", "231"},
        {"one\ntwo\r\nthree\rfour", "one\ntwo\nthree\nfour"},
        {"\r\n\r\n", "\n\n"},
        {"tab\there", "tabhere"},
        {"caf\xc3\xa9 \x7f~", "caf ~"},
        {"", ""},
    };
    for (const auto& [pasted, typed] : cases) {
        KeyQueue keys;
        pasteText(pasted, keys);
        EXPECT_EQ(drain(keys), typed) << pasted;
    }
}

} // namespace
} // namespace ttt3d::window
