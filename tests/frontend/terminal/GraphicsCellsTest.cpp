// The graphics screen laid on the terminal cell by cell: the words of a line read as words
// from its first cell, labels apart stay where they stand, the boards' marks are letters,
// drawings are symbols, the typing cursor follows the words, and only what changed is looked
// at again.
#include "frontend/terminal/private/GraphicsCells.h"

#include "frontend/files/OutputFiles.h"
#include "frontend/headless/private/HeadlessHost.h"
#include "machine/Machine.h"
#include "machine/ScreenImage.h"
#include "machine/private/CharacterSet.h"
#include "view/BoardView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>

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

// The four boards as a game draws them, on virtual time.
struct BoardsRig {
    BoardsRig() {
        machine.graphics.setGraphicsMode();
        machine.console.hideKeyLine();
        machine.console.clearScreen();
        drawBoards(machine);
    }
    frontend::StringKeyBytes keys{""};
    frontend::OutputFiles outputs;
    headless::HeadlessHost host{keys, outputs};
    machine::Machine machine{host};
};

// Where a letter of the grid stands, as "column,row" of each, in order.
std::string lettersOf(const CellGrid& grid, char32_t letter) {
    std::string at;
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            if (grid.at(column, row).symbol == letter) {
                at += std::to_string(column) + "," + std::to_string(row) + " ";
            }
        }
    }
    return at;
}

TEST(GraphicsCells, TheBoardsMarksAreLettersAtTheirBoxesCentresAndGoWithThem) {
    const auto rig = std::make_unique<BoardsRig>();
    drawMark(rig->machine, 1, 1, 1, MarkMode::markX);
    drawMark(rig->machine, 3, 4, 4, MarkMode::markO);
    GraphicsCells cells;
    CellGrid grid;
    for (const std::pair<int, int>& size : {std::pair{2, 1}, std::pair{4, 2}}) {
        const int columns = size.first;
        const int rows = size.second;
        SCOPED_TRACE(columns);
        ASSERT_TRUE(cells.update(rig->machine.screen, columns, rows, Repertoire::unicode, grid));
        // The boxes' centres, (165, 14) and (217, 150), in the grid's cells.
        const auto cell = [&](int x, int y) {
            return std::to_string(x * columns / cellSize) + "," +
                   std::to_string(y * rows / cellSize) + " ";
        };
        EXPECT_EQ(lettersOf(grid, U'X'), cell(165, 14));
        EXPECT_EQ(lettersOf(grid, U'O'), cell(217, 150));
        const Cell& x = grid.at(165 * columns / cellSize, 14 * rows / cellSize);
        EXPECT_EQ(x.foreground, machine::adapterColours[6]); // brown, on the boxes' red
        EXPECT_EQ(x.background, machine::adapterColours[4]);
        const Cell& o = grid.at(217 * columns / cellSize, 150 * rows / cellSize);
        EXPECT_EQ(o.foreground, machine::adapterColours[1]); // blue
        EXPECT_EQ(o.background, machine::adapterColours[4]);
    }
    // The boards drawn again without their marks: the letters go, and the cells they
    // covered are drawn again as a first look draws them.
    const auto bare = std::make_unique<BoardsRig>();
    ASSERT_TRUE(cells.update(bare->machine.screen, 4, 2, Repertoire::unicode, grid));
    EXPECT_EQ(lettersOf(grid, U'X') + lettersOf(grid, U'O'), "");
    CellGrid fresh;
    GraphicsCells().update(bare->machine.screen, 4, 2, Repertoire::unicode, fresh);
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            EXPECT_EQ(grid.at(column, row).symbol, fresh.at(column, row).symbol)
                << column << "," << row;
        }
    }
    // Highlighted, on palette 1: the letter on a bar of the highlight's blue, an O in the
    // boxes' magenta.
    drawMark(rig->machine, 1, 1, 1, MarkMode::markHighlight);
    drawMark(rig->machine, 3, 4, 4, MarkMode::markHighlight);
    ASSERT_TRUE(cells.update(rig->machine.screen, 2, 1, Repertoire::unicode, grid));
    EXPECT_EQ(lettersOf(grid, U'X'), "41,1 ");
    EXPECT_EQ(lettersOf(grid, U'O'), "54,18 ");
    EXPECT_EQ(grid.at(41, 1).foreground, machine::adapterColours[7]); // light grey
    EXPECT_EQ(grid.at(41, 1).background, machine::adapterColours[1]);
    EXPECT_EQ(grid.at(40, 1).background, machine::adapterColours[1]);
    EXPECT_EQ(grid.at(42, 1).background, machine::adapterColours[1]);
    EXPECT_EQ(grid.at(54, 18).foreground, machine::adapterColours[5]); // magenta
    EXPECT_EQ(grid.at(54, 18).background, machine::adapterColours[1]);
}

TEST(GraphicsCells, TheBoardsSlantedLinesAreDiagonalsOneTerminalRowToATextRow) {
    const auto rig = std::make_unique<BoardsRig>();
    GraphicsCells cells;
    CellGrid grid;
    for (const Repertoire repertoire :
         {Repertoire::unicode, Repertoire::console, Repertoire::ascii}) {
        ASSERT_TRUE(cells.update(rig->machine.screen, 2, 1, repertoire, grid));
        const char32_t rising = repertoire == Repertoire::unicode ? U'\u2571' : U'/';
        // Board 1's four rows of boxes: its three inner lines cross each, four columns
        // further left a row down, as the boxes step 16 pixels left a row.
        std::string at;
        for (int row = 1; row <= 4; ++row) {
            for (int column = 0; column < grid.columns; ++column) {
                if (grid.at(column, row).symbol == rising) {
                    at += std::to_string(column) + " ";
                }
            }
            at += "| ";
        }
        EXPECT_EQ(at, "46 53 60 | 42 49 56 | 38 45 52 | 34 41 48 | ");
        EXPECT_EQ(grid.at(46, 1).foreground, machine::adapterColours[6]); // the grid's brown
        EXPECT_EQ(grid.at(46, 1).background, machine::adapterColours[4]); // on the boxes' red
    }
    // Taller cells draw the lines themselves.
    ASSERT_TRUE(cells.update(rig->machine.screen, 4, 2, Repertoire::unicode, grid));
    int diagonals = 0;
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            diagonals += grid.at(column, row).symbol == U'\u2571' ? 1 : 0;
        }
    }
    EXPECT_EQ(diagonals, 0);
}

} // namespace
} // namespace ttt3d::terminal
