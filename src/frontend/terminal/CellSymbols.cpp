/*
 * Chooses, for a square of samples in up to four colours, the character and the two colours that
 * look most like it. The symbols are written as small pictures and turned into 64-bit masks at
 * compile time, one table for each repertoire. chooseSymbol turns the samples into one mask per
 * colour in the same bit order, so that comparing a symbol with the samples takes two bit counts.
 * The order of a table matters: of symbols that fit equally well, the earlier one is kept.
 */
#include "frontend/terminal/private/CellSymbols.h"

#include <bit>
#include <span>
#include <string_view>

namespace ttt3d::terminal {

namespace {

// Must stay a power of two, as chooseSymbol uses one less than it as a bit mask for the samples.
constexpr int colourCount = 4;

// A symbol as it covers its cell: '#' the foreground, '.' the background.
struct SymbolArt {
    char32_t symbol;
    std::string_view rows[symbolSamples];
};

struct Symbol {
    char32_t symbol;
    std::uint64_t mask; // bit 63 the top left sample
};

// Reads the picture row by row from the top left, shifting each sample in from the right, so the
// first ends in bit 63. The upper half block gives 0xffffffff00000000. A row must have its full
// eight characters: a shorter one would move all the samples before it out of place.
constexpr std::uint64_t maskOf(const SymbolArt& art) {
    std::uint64_t mask = 0;
    for (const std::string_view row : art.rows) {
        for (const char sample : row) {
            mask = (mask << 1) | (sample == '#' ? 1U : 0U);
        }
    }
    return mask;
}

// N is taken from the array itself, so a table can gain or lose a picture without a count to keep
// in step.
template <std::size_t N>
constexpr std::array<Symbol, N> symbolsOf(const SymbolArt (&art)[N]) {
    std::array<Symbol, N> symbols{};
    for (std::size_t i = 0; i < N; ++i) {
        symbols[i] = {art[i].symbol, maskOf(art[i])};
    }
    return symbols;
}

// clang-format off
// The lines that the PC's character set and every terminal font have: a line through the
// middle across and down, and where they cross; a thin line two samples off the middle is
// drawn there too, as a cell has no other place for it.
#define TTT3D_MIDDLE_LINES(across, down, cross) \
    {across, {"........", "........", "########", "........", \
            "........", "........", "........", "........"}}, \
    {across, {"........", "........", "........", "########", \
            "........", "........", "........", "........"}}, \
    {across, {"........", "........", "........", "........", \
            "########", "........", "........", "........"}}, \
    {across, {"........", "........", "........", "........", \
            "........", "########", "........", "........"}}, \
    {down, {"..#.....", "..#.....", "..#.....", "..#.....", \
          "..#.....", "..#.....", "..#.....", "..#....."}}, \
    {down, {"...#....", "...#....", "...#....", "...#....", \
          "...#....", "...#....", "...#....", "...#...."}}, \
    {down, {"....#...", "....#...", "....#...", "....#...", \
          "....#...", "....#...", "....#...", "....#..."}}, \
    {down, {".....#..", ".....#..", ".....#..", ".....#..", \
          ".....#..", ".....#..", ".....#..", ".....#.."}}, \
    {cross, {"...#....", "...#....", "...#....", "########", \
           "...#....", "...#....", "...#....", "...#...."}}

// Where a font has no eighths, a thin line near an edge is drawn through the middle.
#define TTT3D_EDGE_LINES(across, down) \
    {across, {"########", "........", "........", "........", \
            "........", "........", "........", "........"}}, \
    {across, {"........", "########", "........", "........", \
            "........", "........", "........", "........"}}, \
    {across, {"........", "........", "........", "........", \
            "........", "........", "########", "........"}}, \
    {across, {"........", "........", "........", "........", \
            "........", "........", "........", "########"}}, \
    {down, {"#.......", "#.......", "#.......", "#.......", \
          "#.......", "#.......", "#.......", "#......."}}, \
    {down, {".#......", ".#......", ".#......", ".#......", \
          ".#......", ".#......", ".#......", ".#......"}}, \
    {down, {"......#.", "......#.", "......#.", "......#.", \
          "......#.", "......#.", "......#.", "......#."}}, \
    {down, {".......#", ".......#", ".......#", ".......#", \
          ".......#", ".......#", ".......#", ".......#"}}

// Halves, of the PC's character set too.
#define TTT3D_HALVES                                                                          \
    {U'\u2580', {"########", "########", "########", "########",                              \
                 "........", "........", "........", "........"}},                            \
    {U'\u2584', {"........", "........", "........", "........",                              \
                 "########", "########", "########", "########"}},                            \
    {U'\u258c', {"####....", "####....", "####....", "####....",                              \
                 "####....", "####....", "####....", "####...."}},                            \
    {U'\u2590', {"....####", "....####", "....####", "....####",                              \
                 "....####", "....####", "....####", "....####"}}

// Its mask is 0, by which chooseSymbol knows it and passes over it.
constexpr SymbolArt blankArt = {U' ', {"........", "........", "........", "........",
                                      "........", "........", "........", "........"}};

// One symbol may stand under several pictures, as U+2594 does for a line in either of the top two
// rows: the picture says what it may stand for, not exactly how a font draws it. Shapes that are
// another's reverse can be left out, since chooseSymbol tries both colours as the foreground.
constexpr SymbolArt unicodeArt[] = {
    blankArt,
    TTT3D_HALVES,
    TTT3D_MIDDLE_LINES(U'\u2500', U'\u2502', U'\u253c'),
    // Eighths: a line at the top, at the bottom, at either side (one sample in, too).
    {U'\u2594', {"########", "........", "........", "........",
                 "........", "........", "........", "........"}},
    {U'\u2594', {"........", "########", "........", "........",
                 "........", "........", "........", "........"}},
    {U'\u2581', {"........", "........", "........", "........",
                 "........", "........", "########", "........"}},
    {U'\u2581', {"........", "........", "........", "........",
                 "........", "........", "........", "########"}},
    {U'\u258f', {"#.......", "#.......", "#.......", "#.......",
                 "#.......", "#.......", "#.......", "#......."}},
    {U'\u258f', {".#......", ".#......", ".#......", ".#......",
                 ".#......", ".#......", ".#......", ".#......"}},
    {U'\u2595', {"......#.", "......#.", "......#.", "......#.",
                 "......#.", "......#.", "......#.", "......#."}},
    {U'\u2595', {".......#", ".......#", ".......#", ".......#",
                 ".......#", ".......#", ".......#", ".......#"}},
    {U'\u2582', {"........", "........", "........", "........",
                 "........", "........", "########", "########"}},
    {U'\u2583', {"........", "........", "........", "........",
                 "........", "########", "########", "########"}},
    {U'\u2585', {"........", "........", "........", "########",
                 "########", "########", "########", "########"}},
    {U'\u2586', {"........", "........", "########", "########",
                 "########", "########", "########", "########"}},
    {U'\u2587', {"........", "########", "########", "########",
                 "########", "########", "########", "########"}},
    {U'\u258e', {"##......", "##......", "##......", "##......",
                 "##......", "##......", "##......", "##......"}},
    {U'\u258a', {"######..", "######..", "######..", "######..",
                 "######..", "######..", "######..", "######.."}},
    // Quadrants.
    {U'\u2598', {"####....", "####....", "####....", "####....",
                 "........", "........", "........", "........"}},
    {U'\u259d', {"....####", "....####", "....####", "....####",
                 "........", "........", "........", "........"}},
    {U'\u2596', {"........", "........", "........", "........",
                 "####....", "####....", "####....", "####...."}},
    {U'\u2597', {"........", "........", "........", "........",
                 "....####", "....####", "....####", "....####"}},
    {U'\u259a', {"####....", "####....", "####....", "####....",
                 "....####", "....####", "....####", "....####"}},
    {U'\u259e', {"....####", "....####", "....####", "....####",
                 "####....", "####....", "####....", "####...."}},
    // Diagonals, corner to corner, and both.
    {U'\u2571', {"......##", ".....##.", "....##..", "...##...",
                 "..##....", ".##.....", "##......", "#......."}},
    {U'\u2572', {"##......", ".##.....", "..##....", "...##...",
                 "....##..", ".....##.", "......##", ".......#"}},
    {U'\u2573', {"##....##", ".##..##.", "..####..", "...##...",
                 "..####..", ".##..##.", "##....##", "#......#"}},
};

// Without eighths, quadrants or diagonals: a line near an edge still becomes a line, though moved
// to the middle, instead of being lost to a blank.
constexpr SymbolArt consoleArt[] = {
    blankArt,
    TTT3D_HALVES,
    TTT3D_MIDDLE_LINES(U'\u2500', U'\u2502', U'\u253c'),
    TTT3D_EDGE_LINES(U'\u2500', U'\u2502'),
};

// The underscores must stand before the edge lines, which hold the same two bottom rows as a
// minus. Equal pictures cost the same and the earlier is kept, so a line at the bottom becomes an
// underscore and only one at the top a minus.
constexpr SymbolArt asciiArt[] = {
    blankArt,
    TTT3D_MIDDLE_LINES(U'-', U'|', U'+'),
    {U'_', {"........", "........", "........", "........",
            "........", "........", "########", "........"}},
    {U'_', {"........", "........", "........", "........",
            "........", "........", "........", "########"}},
    {U'/', {"......##", ".....##.", "....##..", "...##...",
            "..##....", ".##.....", "##......", "#......."}},
    {U'\\', {"##......", ".##.....", "..##....", "...##...",
             "....##..", ".....##.", "......##", ".......#"}},
    {U'X', {"##....##", ".##..##.", "..####..", "...##...",
            "..####..", ".##..##.", "##....##", "#......#"}},
    TTT3D_EDGE_LINES(U'-', U'|'),
};
// clang-format on
#undef TTT3D_MIDDLE_LINES
#undef TTT3D_HALVES
#undef TTT3D_EDGE_LINES

// The three tables are built by the compiler and last as long as the program, so the spans that
// symbolsFor returns stay valid.
constexpr auto unicodeSymbols = symbolsOf(unicodeArt);
constexpr auto consoleSymbols = symbolsOf(consoleArt);
constexpr auto asciiSymbols = symbolsOf(asciiArt);

std::span<const Symbol> symbolsFor(Repertoire repertoire) {
    switch (repertoire) {
    case Repertoire::unicode:
        return unicodeSymbols;
    case Repertoire::console:
        return consoleSymbols;
    case Repertoire::ascii:
        return asciiSymbols;
    }
    // Reached only with a value that no case names; ASCII is the set that the others' terminals
    // can show too.
    return asciiSymbols;
}

} // namespace

// Tries each symbol with each ordered pair of the colours present, and keeps the one with the
// fewest wrong samples. With the top half in colour 1 and the rest in colour 0, the upper half
// block with ink 1 and paper 0 has none wrong. The lower half block with the colours swapped fits
// as well but comes later in the table, so it does not replace it.
SymbolChoice chooseSymbol(const CellSamples& samples, Repertoire repertoire) {
    std::array<std::uint64_t, colourCount> colourMasks{};
    for (const std::uint8_t sample : samples) {
        // All four masks move on by one for each sample, whichever colour it has; that keeps a
        // sample's bit at the same place in each, and at its place in the symbols' masks.
        for (auto& mask : colourMasks) {
            mask <<= 1;
        }
        // The sample's low two bits are its colour, so each sample sets its bit in exactly one
        // mask. The masks never overlap, and together they cover the cell.
        colourMasks[sample & (colourCount - 1)] |= 1;
    }
    // The colour that most samples have is a blank's: the first guess, and the best for a
    // cell of one colour.
    int most = 0;
    // Of two colours with as many samples, the lower number stays: 32 of colour 0 and 32 of colour
    // 1 give 0.
    for (int c = 1; c < colourCount; ++c) {
        if (std::popcount(colourMasks[static_cast<std::size_t>(c)]) >
            std::popcount(colourMasks[static_cast<std::size_t>(most)])) {
            most = c;
        }
    }
    // A blank shows only its background, but both colours are set to the same one, so the
    // foreground is a colour of the cell too.
    SymbolChoice best{U' ', most, most};
    // A blank is wrong for each sample of another colour: 60 samples of one colour and 4 of others
    // make 4. A symbol has to do at least as well as this.
    int bestWrong = static_cast<int>(samples.size()) -
                    std::popcount(colourMasks[static_cast<std::size_t>(most)]);
    for (const Symbol& symbol : symbolsFor(repertoire)) {
        // A blank costs 64 less the samples of its paper, and the first guess already has the
        // paper with the most. Letting it through could only put one blank in place of another.
        if (symbol.mask == 0) {
            continue;
        }
        for (int ink = 0; ink < colourCount; ++ink) {
            const std::uint64_t inkMask = colourMasks[static_cast<std::size_t>(ink)];
            // A colour that the cell does not have is no use as ink or paper. In a cell of one
            // colour this leaves no pair at all, and the blank of the first guess is returned.
            if (inkMask == 0) {
                continue;
            }
            // Both orders of a pair are tried, so a symbol serves for its reverse as well. Three
            // quadrants in colour 1 and the top right one in colour 0 come out as U+259D with ink
            // 0 on paper 1, with nothing wrong.
            for (int paper = 0; paper < colourCount; ++paper) {
                const std::uint64_t paperMask = colourMasks[static_cast<std::size_t>(paper)];
                if (paper == ink || paperMask == 0) {
                    continue;
                }
                // Counts the samples that the symbol covers but that are not ink, and those it
                // leaves open that are not paper. The two counts share no sample, so the sum is at
                // most 64. A sample of a third colour counts once wherever it lies.
                const int wrong = std::popcount(symbol.mask & ~inkMask) +
                                  std::popcount(~symbol.mask & ~paperMask);
                // Of two as good, a drawn symbol before a blank: a thin line stays.
                if (wrong < bestWrong || (wrong == bestWrong && best.symbol == U' ')) {
                    // Four samples in a row of eight, on one other colour, show the tie: a blank
                    // has 4 wrong, and a line through that row also 4, so the line is taken. Once
                    // a drawn symbol is held, only a better one replaces it.
                    bestWrong = wrong;
                    best = {symbol.symbol, ink, paper};
                }
            }
        }
    }
    return best;
}

} // namespace ttt3d::terminal
