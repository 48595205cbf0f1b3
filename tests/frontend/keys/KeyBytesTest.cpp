// The keys-file format: read by --keys and the page's demo keys, written by --record.
#include "frontend/keys/KeyBytes.h"
#include "support/RunBinary.h"

#include <gtest/gtest.h>

namespace ttt3d::frontend {
namespace {

// Checks the mapping between bytes and keys in both directions, then the reader that skips bytes
// which are no key, then a whole recorded game. The first two tests call keyFromByte, keyByte and
// nextKey directly. The last runs the program twice in one folder, the second run reading the keys
// file that the first wrote.
TEST(KeyBytes, EachByteIsAKeyOrSkippedAndEachKeyRecordsAsItsByte) {
    machine::Key key;
    ASSERT_TRUE(keyFromByte('\n', key));
    EXPECT_EQ(key.kind, machine::KeyKind::enter);
    ASSERT_TRUE(keyFromByte('\r', key));
    EXPECT_EQ(key.kind, machine::KeyKind::enter);
    for (const int erase : {8, 127}) {
        ASSERT_TRUE(keyFromByte(erase, key));
        EXPECT_EQ(key.kind, machine::KeyKind::backspace);
    }
    // Ctrl+B asks for the readout; it is no typed key.
    ASSERT_TRUE(keyFromByte(2, key));
    EXPECT_EQ(key.kind, machine::KeyKind::request);
    EXPECT_EQ(key.request, machine::Request::readout);
    // Ctrl+T asks for a hint.
    ASSERT_TRUE(keyFromByte(0x14, key));
    EXPECT_EQ(key.kind, machine::KeyKind::request);
    EXPECT_EQ(key.request, machine::Request::hint);
    for (const int skipped : {0, 1, 3, 9, 27, 128, 255}) {
        EXPECT_FALSE(keyFromByte(skipped, key)) << skipped;
    }
    // Every key read back from the byte it is recorded as.
    for (int byte = 32; byte <= 126; ++byte) {
        ASSERT_TRUE(keyFromByte(byte, key));
        EXPECT_EQ(keyByte(key), byte);
    }
    // Kind and request are compared, not bytes, because several bytes can give one key: 8 and 127
    // are both Backspace, so a recording need not repeat the byte that was typed.
    for (const machine::Key k :
         {machine::Key{machine::KeyKind::enter, 0}, machine::Key{machine::KeyKind::backspace, 0},
          machine::Key{machine::KeyKind::request, 0, machine::Request::readout},
          machine::Key{machine::KeyKind::request, 0, machine::Request::hint}}) {
        ASSERT_TRUE(keyFromByte(static_cast<unsigned char>(keyByte(k)), key));
        EXPECT_EQ(key.kind, k.kind);
        EXPECT_EQ(key.request, k.request);
    }
}

TEST(KeyBytes, NextKeyPassesOverSkippedBytesUntilTheBytesRunOut) {
    // The literal is split because "\x01a" would be read as the single hex escape 0x1a. The five
    // bytes are 1, 'a', tab, CR and 128, of which only 'a' and CR are keys.
    StringKeyBytes bytes(std::string("\x01"
                                     "a\t\r\x80",
                                     5));
    machine::Key key;
    ASSERT_TRUE(nextKey(bytes, key));
    EXPECT_EQ(key.character, 'a');
    ASSERT_TRUE(nextKey(bytes, key));
    EXPECT_EQ(key.kind, machine::KeyKind::enter);
    EXPECT_FALSE(nextKey(bytes, key)) << "a skipped byte at the end is no key";
    EXPECT_FALSE(nextKey(bytes, key));
}

TEST(KeyBytes, RecordedKeysReplayTheSameGame) {
    const auto dir = test::freshFolder("record");
    const auto first = test::runTtt3d(dir, "--headless --keys '" + test::threeGamesKeys +
                                               "' --record game.keys --audio-out first.wav");
    // The replay has a complete recording to read only if this run ended normally, so a failure
    // stops the test here.
    ASSERT_EQ(first.status, 0) << first.err;
    const auto replay = test::runTtt3d(dir, "--headless --keys game.keys --audio-out replay.wav");
    EXPECT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(replay.out, first.out);
    EXPECT_EQ(test::readFile(dir / "replay.wav"), test::readFile(dir / "first.wav"));
}

} // namespace
} // namespace ttt3d::frontend
