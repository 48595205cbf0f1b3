// Typed and pasted text as keys: the paste fills the type-ahead buffer beyond what typing may.
#include "frontend/keys/PasteText.h"

#include "frontend/keys/KeyBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace ttt3d::frontend {
namespace {

std::string drain(KeyQueue& keys) {
    std::string bytes;
    while (!keys.empty()) {
        bytes += keyByte(keys.pop());
    }
    return bytes;
}

// The keys as keys-file bytes, an untypable key as '?'.
std::string typed(std::string_view text) {
    std::string bytes;
    for (const char c : text) {
        if (const auto key = typedKey(static_cast<unsigned char>(c))) {
            bytes += key->kind == machine::KeyKind::untypable ? '?' : keyByte(*key);
        }
    }
    return bytes;
}

TEST(PasteText, APasteFillsAWholeLineWhateverTheTypeAhead) {
    KeyQueue keys;
    for (int i = 0; i < typeAheadKeys; ++i) {
        keys.typed({machine::KeyKind::character, 't'});
    }
    pasteText(std::string(300, 'p'), keys);
    EXPECT_EQ(keys.size(), KeyQueue::capacity);
    EXPECT_FALSE(keys.typed({machine::KeyKind::character, 't'}));
}

TEST(PasteText, PastedTextTypesPrintableAsciiAndLineBreaksAsEnter) {
    const std::pair<std::string, std::string> cases[] = {
        {"231", "231"},
        {"one\ntwo\r\nthree\rfour", "one\ntwo\nthree\nfour"},
        {"\r\n\r\n", "\n\n"},
        {"\r\r\n\n", "\n\n\n"},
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

TEST(PasteText, ATextInPiecesGivesTheKeysOfTheWholeText) {
    // The page hands a long paste over in pieces: a CR LF across two of them is one Enter,
    // while a new paste that begins with LF has its own.
    PastedText pasted;
    std::string bytes;
    for (const std::string_view piece : {"a\r", "\nb\r", "", "\n"}) {
        for (const char c : piece) {
            if (const auto key = pasted.key(static_cast<unsigned char>(c))) {
                bytes += keyByte(*key);
            }
        }
    }
    EXPECT_EQ(bytes, "a\nb\n");
    EXPECT_EQ(PastedText{}.key('\n')->kind, machine::KeyKind::enter);
}

TEST(PasteText, TypedTextGivesOneUntypableKeyACharacterBeyondAscii) {
    const std::pair<std::string, std::string> cases[] = {
        {"a~ Z", "a~ Z"},
        {"\xc3\xa9", "?"}, // é, two bytes
        {"x\xe2\x82\xac"
         "y",
         "x?y"},                                    // €, three bytes
        {"\xf0\x9f\x98\x80\xf0\x9f\x98\x81", "??"}, // two emoji, four bytes each
        {"\t\r\n\x1b\x7f", ""},                     // control characters type nothing
    };
    for (const auto& [text, keys] : cases) {
        EXPECT_EQ(typed(text), keys) << text;
    }
}

} // namespace
} // namespace ttt3d::frontend
