// The window's paste, which fills the type-ahead buffer beyond what typing may.
#include "frontend/window/private/PasteText.h"

#include "frontend/keys/KeyBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace ttt3d::window {
namespace {

std::string drain(frontend::KeyQueue& keys) {
    std::string bytes;
    while (!keys.empty()) {
        bytes += frontend::keyByte(keys.pop());
    }
    return bytes;
}

TEST(PasteText, APasteFillsAWholeLineWhateverTheTypeAhead) {
    frontend::KeyQueue keys;
    // Typing reaches its own limit first, so whatever the paste adds lies beyond what typed keys
    // may fill.
    for (int i = 0; i < frontend::typeAheadKeys; ++i) {
        keys.typed({machine::KeyKind::character, 't'});
    }
    // The paste stops at the queue's capacity and the rest of the 300 letters is dropped; after
    // that a typed key is refused too.
    pasteText(std::string(300, 'p'), keys);
    EXPECT_EQ(keys.size(), frontend::KeyQueue::capacity);
    EXPECT_FALSE(keys.typed({machine::KeyKind::character, 't'}));
}

TEST(PasteText, PastedTextTypesPrintableAsciiAndLineBreaksAsEnter) {
    // A carriage return with its line feed is one Enter, so two pairs give two. The accented
    // letter is two bytes above ASCII and both vanish, as do tab and 0x7F, while the tilde, 0x7E,
    // is the last character kept.
    const std::pair<std::string, std::string> cases[] = {
        {"231", "231"},
        {"one\ntwo\r\nthree\rfour", "one\ntwo\nthree\nfour"},
        {"\r\n\r\n", "\n\n"},
        {"tab\there", "tabhere"},
        {"caf\xc3\xa9 \x7f~", "caf ~"},
        {"", ""},
    };
    for (const auto& [pasted, typed] : cases) {
        frontend::KeyQueue keys;
        pasteText(pasted, keys);
        EXPECT_EQ(drain(keys), typed) << pasted;
    }
}

} // namespace
} // namespace ttt3d::window
