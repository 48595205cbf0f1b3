// The graphics screen laid on the terminal cell by cell: the words of a line read as words
// from its first cell, labels apart stay where they stand, drawings are symbols, the typing
// cursor follows the words, and only what changed is looked at again.
#include "frontend/terminal/private/GraphicsCells.h"

#include "machine/ScreenImage.h"
#include "machine/private/CharacterSet.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace ttt3d::terminal {
namespace {

using machine::cellSize;

// Prints `text` from the text cell (column, row), counted from 1, as the machine does: the
// glyph in colour 3 on 0.
void print(machine::ScreenState& screen, int column, int row, std::string_view text) {
    for (const char c : text) {
        const machine::Glyph& glyph = machine::characterGlyph(static_cast<unsigned char>(c));
        for (int y = 0; y < cellSize; ++y) {
            for (int x = 0; x < cellSize; ++x) {
                const bool on = (glyph[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0;
                raster::setPixel(screen.canvas, (column - 1) * cellSize + x,
                                 (row - 1) * cellSize + y, on ? 3 : 0);
            }
        }
        ++column;
    }
}

machine::ScreenState graphicsScreen() {
    machine::ScreenState screen;
    screen.mode = machine::ScreenMode::graphics;
    screen.background = 1; // blue
    return screen;
}

// The grid's row as text, trailing blanks removed.
std::string rowText(const CellGrid& grid, int row) {
    std::string text;
    for (int column = 0; column < grid.columns; ++column) {
        const char32_t symbol = grid.at(column, row).symbol;
        text += symbol < 0x80 ? static_cast<char>(symbol) : '?';
    }
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

TEST(GraphicsCells, ALinesWordsReadAsWordsAndLabelsApartStayWhereTheyStand) {
    machine::ScreenState screen = graphicsScreen();
    print(screen, 3, 23, "Which box [RCB]?  1");
    print(screen, 21, 1, "1   2   3   4");
    GraphicsCells cells;
    CellGrid grid;
    ASSERT_TRUE(cells.update(screen, 2, 1, Repertoire::unicode, grid));
    ASSERT_EQ(grid.columns, 80);
    ASSERT_EQ(grid.rows, 25);
    EXPECT_EQ(rowText(grid, 22), "    Which box [RCB]?  1");
    // Three blanks apart: each label over its own cell.
    EXPECT_EQ(rowText(grid, 0), std::string(40, ' ') + "1       2       3       4");
    const Cell& letter = grid.at(4, 22);
    EXPECT_EQ(letter.foreground, machine::adapterColours[6]); // brown, palette 0's colour 3
    EXPECT_EQ(letter.background, machine::adapterColours[1]);
    int column = 0;
    int row = 0;
    cells.cursorCell(3 + 19, 23, column, row);
    EXPECT_EQ(column, 4 + 19);
    EXPECT_EQ(row, 22);
    // After the prompt's blank, where the answer's first digit goes.
    cells.cursorCell(3 + 18, 23, column, row);
    EXPECT_EQ(column, 4 + 18);
}

TEST(GraphicsCells, TallerCellsHoldTheirWordsOnTheirLastRow) {
    machine::ScreenState screen = graphicsScreen();
    print(screen, 1, 2, "HURRAH I WON !!!");
    GraphicsCells cells;
    CellGrid grid;
    cells.update(screen, 4, 2, Repertoire::unicode, grid);
    EXPECT_EQ(rowText(grid, 2), "");
    EXPECT_EQ(rowText(grid, 3), "HURRAH I WON !!!");
    int column = 0;
    int row = 0;
    cells.cursorCell(17, 2, column, row);
    EXPECT_EQ(column, 16);
    EXPECT_EQ(row, 3);
}

TEST(GraphicsCells, DrawingsAreSymbolsAndOnlyChangesAreLookedAtAgain) {
    machine::ScreenState screen = graphicsScreen();
    // A line across the text cell (5, 5), one pixel from its top, in colour 2.
    raster::drawLine(screen.canvas, {32, 33}, {39, 33}, 2);
    GraphicsCells cells;
    CellGrid grid;
    ASSERT_TRUE(cells.update(screen, 2, 1, Repertoire::unicode, grid));
    EXPECT_EQ(grid.at(8, 4).symbol, U'\u2594');
    EXPECT_EQ(grid.at(9, 4).symbol, U'\u2594');
    EXPECT_EQ(grid.at(8, 4).foreground, machine::adapterColours[4]); // red
    const CellGrid before = grid;
    EXPECT_FALSE(cells.update(screen, 2, 1, Repertoire::unicode, grid));
    print(screen, 5, 5, "O");
    ASSERT_TRUE(cells.update(screen, 2, 1, Repertoire::unicode, grid));
    EXPECT_EQ(grid.at(8, 4).symbol, U'O');
    // A new palette recolours every cell.
    screen.palette = 1;
    ASSERT_TRUE(cells.update(screen, 2, 1, Repertoire::unicode, grid));
    EXPECT_EQ(grid.at(8, 4).foreground, machine::adapterColours[7]); // light grey
    EXPECT_EQ(before.at(0, 0), grid.at(0, 0));
}

} // namespace
} // namespace ttt3d::terminal
