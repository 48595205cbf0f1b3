/*
 * Sweeps the glyph table by character code and checks properties of the 8 by 8 bitmaps instead of
 * comparing them with stored pictures. Printable ASCII must have distinct shapes, and the bytes
 * outside it must fall back to the blank glyph. The remaining tests guard the margins that let
 * glyphs be set side by side and row under row without touching.
 */
#include "machine/private/CharacterSet.h"

#include <gtest/gtest.h>

#include <cctype>

namespace ttt3d::machine {
namespace {

constexpr Glyph blank{};

bool isPrintable(int c) {
    // Fixed to ASCII, so the answer does not change with the locale as that of std::isprint can.
    return c >= 32 && c <= 126;
}

TEST(CharacterSet, EveryPrintableCharacterButTheBlankHasInk) {
    EXPECT_EQ(characterGlyph(' '), blank);
    for (int c = 33; c <= 126; ++c) {
        EXPECT_NE(characterGlyph(static_cast<unsigned char>(c)), blank) << "character " << char(c);
    }
}

TEST(CharacterSet, NoTwoPrintableCharactersLookAlike) {
    for (int a = 32; a <= 126; ++a) {
        // Starting at a + 1 compares each pair once and never a glyph with itself.
        for (int b = a + 1; b <= 126; ++b) {
            EXPECT_NE(characterGlyph(static_cast<unsigned char>(a)),
                      characterGlyph(static_cast<unsigned char>(b)))
                << char(a) << " and " << char(b);
        }
    }
}

TEST(CharacterSet, BytesOutsidePrintableAsciiShowBlank) {
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    for (int c = 0; c < 256; ++c) {
        if (!isPrintable(c)) {
            EXPECT_EQ(characterGlyph(static_cast<unsigned char>(c)), blank) << "byte " << c;
        }
    }
}

// Column 7 keeps neighbouring cells apart; row 7 is only for descenders, so capitals and
// digits of one line never touch those of the next.
TEST(CharacterSet, CellsKeepTheirSpacing) {
    for (int c = 32; c <= 126; ++c) {
        const Glyph& g = characterGlyph(static_cast<unsigned char>(c));
        for (int y = 0; y < 8; ++y) {
            // The lowest bit of a row byte is its rightmost pixel, column 7.
            EXPECT_EQ(g[y] & 0x01, 0) << char(c) << " touches column 7 in row " << y;
        }
        if (std::isupper(c) || std::isdigit(c)) {
            EXPECT_EQ(g[7], 0) << char(c) << " reaches into row 7";
        }
    }
}

TEST(CharacterSet, DescendersReachRowSeven) {
    for (char c : {'g', 'j', 'p', 'q', 'y'}) {
        EXPECT_NE(characterGlyph(static_cast<unsigned char>(c))[7], 0) << c;
    }
}

} // namespace
} // namespace ttt3d::machine
