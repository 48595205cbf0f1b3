// The type-ahead buffer that the window and the terminal fill.
#include "frontend/keys/KeyQueue.h"

#include "frontend/keys/KeyBytes.h"

#include <gtest/gtest.h>

#include <string>

namespace ttt3d::frontend {
namespace {

// Fills the queue by typing and by pasting, which have separate limits, and reads it back through
// drain to check what was kept and in which order. Both typed and pasted return false for a key
// that is refused, and the keys already waiting stay as they were.
machine::Key character(char c) {
    return {machine::KeyKind::character, c};
}

std::string drain(KeyQueue& keys) {
    std::string bytes;
    while (!keys.empty()) {
        bytes += keyByte(keys.pop());
    }
    return bytes;
}

TEST(KeyQueue, TypeAheadHolds15KeysAndLosesTheRest) {
    KeyQueue keys;
    for (char c = 'a'; c < 'a' + 20; ++c) {
        // Of the 20 keys 'a' to 't', the first 15, up to 'o', are taken and 'p' to 't' are
        // refused.
        EXPECT_EQ(keys.typed(character(c)), c < 'a' + typeAheadKeys) << c;
    }
    EXPECT_EQ(drain(keys), "abcdefghijklmno");
    // Room again once read, and the order kept across the ring's end.
    for (int round = 0; round < 40; ++round) {
        ASSERT_TRUE(keys.typed(character('x')));
        ASSERT_TRUE(keys.typed({machine::KeyKind::backspace, 0}));
        ASSERT_EQ(drain(keys), "x\b");
    }
}

TEST(KeyQueue, APasteFillsTheWholeQueueWhateverTheTypeAhead) {
    KeyQueue keys;
    for (int i = 0; i < typeAheadKeys; ++i) {
        keys.typed(character('t'));
    }
    int pasted = 0;
    // The first refusal ends the loop and is not counted, so pasted is exactly the number of keys
    // taken.
    while (keys.pasted(character('p'))) {
        ++pasted;
    }
    EXPECT_EQ(keys.size(), KeyQueue::capacity);
    EXPECT_EQ(pasted, KeyQueue::capacity - typeAheadKeys);
    EXPECT_FALSE(keys.typed(character('t')));
    EXPECT_EQ(drain(keys), std::string(typeAheadKeys, 't') + std::string(pasted, 'p'));
    keys.typed(character('a'));
    keys.clear();
    EXPECT_TRUE(keys.empty());
}

TEST(KeyQueue, KeysTypedAfterAPasteHaveTheWholeTypeAheadBehindIt) {
    KeyQueue keys;
    // The last 100 pasted keys are refused although the queue still has room, as the typed keys
    // below show.
    for (int i = 0; i < pastedKeys + 100; ++i) {
        EXPECT_EQ(keys.pasted(character('p')), i < pastedKeys) << i;
    }
    for (char c = 'a'; c < 'a' + 20; ++c) {
        EXPECT_EQ(keys.typed(character(c)), c < 'a' + typeAheadKeys) << c;
    }
    EXPECT_EQ(drain(keys), std::string(pastedKeys, 'p') + "abcdefghijklmno");
}

} // namespace
} // namespace ttt3d::frontend
