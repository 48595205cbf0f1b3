/*
 * Recognises text in pixels by splitting a cell into one 64-bit mask per colour and looking the
 * masks up among the glyphs of the printable characters. cellCharacter builds the masks and tries
 * each of its two colours as the ink; glyphCharacter searches a table that sortedGlyphs fills
 * once, at the first lookup. Masks and table must keep the same bit order, or nothing would match.
 */
#include "machine/CellCharacter.h"

#include "machine/ScreenState.h"
#include "machine/private/CharacterSet.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace ttt3d::machine {

namespace {

constexpr int firstPrintable = ' ';
constexpr int lastPrintable = '~';
constexpr int printableCount = lastPrintable - firstPrintable + 1;
constexpr int colourCount = 4;
constexpr int bitsPerRow = 8;

// A glyph's 64 pixels as one number, the top row in the highest byte.
std::uint64_t glyphBits(const Glyph& glyph) {
    std::uint64_t bits = 0;
    for (const std::uint8_t row : glyph) {
        bits = (bits << bitsPerRow) | row;
    }
    return bits;
}

struct GlyphEntry {
    std::uint64_t bits;
    char character;
};

// Every printable character by its pixels, sorted for a binary search (no two look alike).
std::array<GlyphEntry, printableCount> sortedGlyphs() {
    std::array<GlyphEntry, printableCount> entries{};
    for (int c = firstPrintable; c <= lastPrintable; ++c) {
        entries[static_cast<std::size_t>(c - firstPrintable)] = {
            glyphBits(characterGlyph(static_cast<unsigned char>(c))), static_cast<char>(c)};
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const GlyphEntry& a, const GlyphEntry& b) { return a.bits < b.bits; });
    return entries;
}

bool glyphCharacter(std::uint64_t bits, char& character) {
    static const std::array<GlyphEntry, printableCount> entries = sortedGlyphs();
    const auto at =
        std::lower_bound(entries.begin(), entries.end(), bits,
                         [](const GlyphEntry& entry, std::uint64_t b) { return entry.bits < b; });
    // lower_bound gives the first entry not below the mask, so a mask that is no glyph lands on a
    // larger one or at the end.
    if (at == entries.end() || at->bits != bits) {
        return false;
    }
    character = at->character;
    return true;
}

} // namespace

bool cellCharacter(const raster::Canvas& canvas, int column, int row, CellCharacter& found) {
    // Cells count from 1: column 40 starts at pixel 312. Neither argument is checked here, so both
    // must be in range.
    const int left = (column - 1) * cellSize;
    const int top = (row - 1) * cellSize;
    // Each colour's pixels as the bits of a glyph.
    std::array<std::uint64_t, colourCount> bits{};
    for (int y = 0; y < cellSize; ++y) {
        const std::uint8_t* pixels =
            canvas.pixels.data() + static_cast<std::size_t>((top + y) * raster::screenWidth + left);
        for (int x = 0; x < cellSize; ++x) {
            // Every mask shifts for each pixel, so a bit's place means the same pixel in all four.
            for (auto& colourBits : bits) {
                colourBits <<= 1;
            }
            bits[pixels[x] & (colourCount - 1)] |= 1;
        }
    }
    int colours[2] = {0, 0};
    int used = 0;
    for (int colour = 0; colour < colourCount; ++colour) {
        if (bits[static_cast<std::size_t>(colour)] != 0) {
            if (used == 2) {
                return false;
            }
            colours[used++] = colour;
        }
    }
    // Must come before the ink loop, which reads two colours.
    if (used == 1) {
        found = {' ', colours[0], colours[0]};
        return true;
    }
    // Either colour may be the ink. For a letter in 3 on 0, colour 0 is tried first; if its pixels
    // form no glyph, colour 3 matches and 0 becomes the background.
    for (int ink = 0; ink < 2; ++ink) {
        char character = ' ';
        if (glyphCharacter(bits[static_cast<std::size_t>(colours[ink])], character)) {
            found = {character, colours[ink], colours[1 - ink]};
            return true;
        }
    }
    return false;
}

} // namespace ttt3d::machine
