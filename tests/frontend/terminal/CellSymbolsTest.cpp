// A terminal cell's pixels as the symbol that draws them best: thin lines at their height in
// the terminal's characters, in the colours of the pixels, and nothing but ASCII for ASCII.
#include "frontend/terminal/private/CellSymbols.h"

#include <gtest/gtest.h>

#include <string>

namespace ttt3d::terminal {
namespace {

// Samples of `paper` with `ink` where the art has '#'.
CellSamples samplesOf(const std::string& art, int ink, int paper) {
    CellSamples samples{};
    // The art is read row by row, eight characters to a row, and must hold at least as many
    // characters as there are samples.
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<std::uint8_t>(art[i] == '#' ? ink : paper);
    }
    return samples;
}

std::string rowAt(int row) {
    std::string art(64, '.');
    // Row 2, for example, fills characters 16 to 23.
    art.replace(static_cast<std::size_t>(row * 8), 8, "########");
    return art;
}

std::string columnAt(int column) {
    std::string art(64, '.');
    for (int row = 0; row < 8; ++row) {
        // Column 3, for example, fills characters 3, 11, 19 and so on up to 59.
        art[static_cast<std::size_t>(row * 8 + column)] = '#';
    }
    return art;
}

// Rows 0 and 1 become the bar at the upper edge, rows 2, 3 and 5 the line through the middle, and
// rows 6 and 7 the bar at the lower edge. ASCII has no bar at the upper edge, so there the top
// rows share the dash with the middle ones.
TEST(CellSymbols, ThinLinesKeepTheirCellsAtTheirPlace) {
    const struct {
        std::string art;
        char32_t unicode;
        char32_t ascii;
    } cases[] = {
        {rowAt(0), U'\u2594', U'-'},    {rowAt(1), U'\u2594', U'-'},
        {rowAt(2), U'\u2500', U'-'},    {rowAt(3), U'\u2500', U'-'},
        {rowAt(5), U'\u2500', U'-'},    {rowAt(6), U'\u2581', U'_'},
        {rowAt(7), U'\u2581', U'_'},    {columnAt(0), U'\u258f', U'|'},
        {columnAt(3), U'\u2502', U'|'}, {columnAt(7), U'\u2595', U'|'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.art);
        const SymbolChoice unicode = chooseSymbol(samplesOf(c.art, 3, 2), Repertoire::unicode);
        EXPECT_EQ(unicode.symbol, c.unicode);
        // A cell can also be drawn with its two colours exchanged and the complementary symbol;
        // these two checks insist that the line itself is the foreground.
        EXPECT_EQ(unicode.foreground, 3);
        EXPECT_EQ(unicode.background, 2);
        EXPECT_EQ(chooseSymbol(samplesOf(c.art, 3, 2), Repertoire::ascii).symbol, c.ascii);
    }
}

TEST(CellSymbols, ACellOfOneColourIsABlankInIt) {
    for (const Repertoire repertoire :
         {Repertoire::unicode, Repertoire::console, Repertoire::ascii}) {
        // The art has no '#', so ink 1 is never used and every sample is 2. The foreground goes
        // unchecked because a blank shows none of it.
        const SymbolChoice choice = chooseSymbol(samplesOf(std::string(64, '.'), 1, 2), repertoire);
        EXPECT_EQ(choice.symbol, U' ');
        EXPECT_EQ(choice.background, 2);
    }
}

TEST(CellSymbols, EachRepertoireSendsOnlyItsOwnCharacters) {
    // Every pattern of a half, a quadrant and a diagonal, in two and three colours.
    const std::string arts[] = {
        std::string(32, '#') + std::string(32, '.'),
        "####....####....####....####............................................",
        "##......"
        ".##....."
        "..##...."
        "...##..."
        "....##.."
        ".....##."
        "......##"
        ".......#",
        "#.#.#.#..#.#.#.##.#.#.#..#.#.#.##.#.#.#..#.#.#.##.#.#.#..#.#.#.#",
    };
    const std::u32string console = U" \u2580\u2584\u258c\u2590\u2500\u2502\u253c";
    for (const std::string& art : arts) {
        // The cut to 64 characters drops whatever an art has beyond one cell.
        CellSamples samples = samplesOf(art.substr(0, 64), 3, 0);
        // The bottom right sample gets a colour that is neither ink nor paper, so no symbol of two
        // colours can match the cell exactly and the choice has to be an approximation.
        samples[63] = 1;
        const char32_t ascii = chooseSymbol(samples, Repertoire::ascii).symbol;
        EXPECT_TRUE(ascii >= U' ' && ascii <= U'~') << static_cast<unsigned>(ascii);
        const char32_t onConsole = chooseSymbol(samples, Repertoire::console).symbol;
        EXPECT_NE(console.find(onConsole), std::u32string::npos)
            << static_cast<unsigned>(onConsole);
    }
}

} // namespace
} // namespace ttt3d::terminal
