/*
 * Turns a text screen into a grid of coloured cells, and writes the difference between two grids
 * as terminal escape sequences. paintChanges compares the wanted grid with the one shown, appends
 * the cells that differ to a string, and brings the shown grid up to date as it goes. Colours stay
 * 24-bit RGB until they are written, when appendColour sends them as they are or maps them to the
 * nearest of 256 or 16. Nothing is sent from here: the caller must write out the whole string in
 * order, or the shown grid no longer matches the terminal.
 */
#include "frontend/terminal/private/CellGrid.h"

#include "machine/Printable.h"
#include "machine/ScreenImage.h"

#include <array>
#include <cstdlib>
#include <limits>

namespace ttt3d::terminal {

namespace {

constexpr int blinkingColours = 16; // text colours from 16 on blink
constexpr int colourMask = 15;

// The adapter's colours in the order of ANSI's sixteen: black, red, green, brown (yellow),
// blue, magenta, cyan, light grey, then their bright forms.
constexpr std::array<int, 16> ansiFromAdapter = {0, 4,  2,  6,  1, 5,  3,  7,
                                                 8, 12, 10, 14, 9, 13, 11, 15};
constexpr int firstBrightAnsi = 8;
constexpr int ansiForeground = 30;
constexpr int ansiBackground = 40;
constexpr int ansiBrightForeground = 90;
constexpr int ansiBrightBackground = 100;

// xterm's 256 colours: 16 system colours, a 6x6x6 cube from 16, 24 greys from 232.
constexpr std::array<int, 6> cubeLevels = {0, 95, 135, 175, 215, 255};
constexpr int cubeStart = 16;
constexpr int greyStart = 232;
constexpr int greyCount = 24;
constexpr int greyFirstLevel = 8;
constexpr int greyStep = 10;

int red(std::uint32_t rgb) {
    return static_cast<int>((rgb >> 16) & 0xff);
}
int green(std::uint32_t rgb) {
    return static_cast<int>((rgb >> 8) & 0xff);
}
int blue(std::uint32_t rgb) {
    return static_cast<int>(rgb & 0xff);
}

int distance(int r, int g, int b, std::uint32_t rgb) {
    const int dr = r - red(rgb);
    const int dg = g - green(rgb);
    const int db = b - blue(rgb);
    return dr * dr + dg * dg + db * db;
}

// A colour that is the adapter's own has distance 0 and comes back as its own index. Of two
// equally near, the lower index wins, as only a smaller distance replaces the best.
int nearestAdapterColour(std::uint32_t rgb) {
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < machine::adapterColours.size(); ++i) {
        const int d = distance(red(rgb), green(rgb), blue(rgb), machine::adapterColours[i]);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// Returns the index of the level, not the level: 170 gives 3, for 175. A value halfway between two
// levels takes the lower one, so 115 gives 1, for 95.
int nearestCubeLevel(int value) {
    int best = 0;
    for (std::size_t i = 1; i < cubeLevels.size(); ++i) {
        if (std::abs(cubeLevels[i] - value) < std::abs(cubeLevels[best] - value)) {
            best = static_cast<int>(i);
        }
    }
    return best;
}

std::uint32_t packed(int r, int g, int b) {
    return static_cast<std::uint32_t>((r << 16) | (g << 8) | b);
}

// Tries the nearest cube colour and the nearest grey, and takes the closer; the cube wins a tie.
// For 0x555555 each part is 85: the cube offers level 95 at index 59 with distance 300, the greys
// offer level 88 with distance 27, so the result is 232 + 8 = 240.
int nearest256(std::uint32_t rgb) {
    const int r = nearestCubeLevel(red(rgb));
    const int g = nearestCubeLevel(green(rgb));
    const int b = nearestCubeLevel(blue(rgb));
    const int cubeIndex = cubeStart + 36 * r + 6 * g + b;
    const int cubeDistance = distance(red(rgb), green(rgb), blue(rgb),
                                      packed(cubeLevels[r], cubeLevels[g], cubeLevels[b]));
    const int mean = (red(rgb) + green(rgb) + blue(rgb)) / 3;
    // Half a step is added so that the division rounds to the nearest grey: a mean of 85 gives 82
    // / 10 = 8. A mean of 255 gives 25, past the last grey, and is held at 23.
    int grey = (mean - greyFirstLevel + greyStep / 2) / greyStep;
    grey = grey < 0 ? 0 : (grey >= greyCount ? greyCount - 1 : grey);
    const int level = greyFirstLevel + grey * greyStep;
    const int greyDistance = distance(red(rgb), green(rgb), blue(rgb), packed(level, level, level));
    return greyDistance < cubeDistance ? greyStart + grey : cubeIndex;
}

void appendNumber(int n, std::string& out) {
    out += std::to_string(n);
}

// Takes one to four bytes by the size of the code point: U+2580 becomes e2 96 80. Surrogates and
// values past U+10FFFF are not checked for.
void appendUtf8(char32_t symbol, std::string& out) {
    const auto c = static_cast<std::uint32_t>(symbol);
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xc0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xe0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
}

// Each pen starts with a reset (0), so a steady cell after a blinking one stops the blinking
// without a code of its own. The colours must come after the reset, which would clear them.
void appendPen(const Cell& cell, Colours colours, std::string& out) {
    out += "\x1b[0;";
    if (cell.blink == Blink::blinking) {
        out += "5;";
    }
    appendColour(cell.foreground, Layer::foreground, colours, out);
    out += ';';
    appendColour(cell.background, Layer::background, colours, out);
    out += 'm';
}

bool samePen(const Cell& a, const Cell& b) {
    return a.foreground == b.foreground && a.background == b.background && a.blink == b.blink;
}

} // namespace

void CellGrid::resize(int columnCount, int rowCount) {
    columns = columnCount;
    rows = rowCount;
    cells.assign(static_cast<std::size_t>(columnCount * rowCount), Cell{});
}

void textScreenCells(const machine::ScreenState& screen, CellGrid& grid) {
    if (grid.columns != machine::textColumns || grid.rows != machine::screenRows) {
        grid.resize(machine::textColumns, machine::screenRows);
    }
    // Cell i of the screen goes to cell i of the grid, so the two must hold their cells in the
    // same order.
    for (std::size_t i = 0; i < screen.textCells.size(); ++i) {
        const machine::TextCell& text = screen.textCells[i];
        Cell& cell = grid.cells[i];
        cell.symbol =
            machine::printable(text.character) ? static_cast<char32_t>(text.character) : U' ';
        // The low four bits choose the colour, and the blink comes from the whole number: 20 is
        // colour 4, blinking.
        cell.foreground = machine::adapterColours[text.foreground & colourMask];
        cell.background = machine::adapterColours[text.background & colourMask];
        cell.blink = text.foreground >= blinkingColours ? Blink::blinking : Blink::steady;
    }
}

void appendColour(std::uint32_t rgb, Layer layer, Colours colours, std::string& out) {
    const bool fore = layer == Layer::foreground;
    switch (colours) {
    case Colours::direct:
        out += fore ? "38;2;" : "48;2;";
        appendNumber(red(rgb), out);
        out += ';';
        appendNumber(green(rgb), out);
        out += ';';
        appendNumber(blue(rgb), out);
        return;
    case Colours::indexed256:
        out += fore ? "38;5;" : "48;5;";
        appendNumber(nearest256(rgb), out);
        return;
    case Colours::indexed16: {
        // Adapter colour 4 is ANSI 1, sent as 31 for text or 41 behind it; adapter colour 12 is
        // ANSI 9, sent as 91 or 101.
        const int ansi = ansiFromAdapter[static_cast<std::size_t>(nearestAdapterColour(rgb))];
        if (ansi < firstBrightAnsi) {
            appendNumber((fore ? ansiForeground : ansiBackground) + ansi, out);
        } else {
            appendNumber(
                (fore ? ansiBrightForeground : ansiBrightBackground) + ansi - firstBrightAnsi, out);
        }
        return;
    }
    }
}

void paintChanges(const CellGrid& wanted, CellGrid& shown, Colours colours, int left, int top,
                  std::string& out) {
    // After a change of size every cell is sent, even one equal to the blanks that resize leaves,
    // since what the terminal shows there is not known.
    const bool known = shown.columns == wanted.columns && shown.rows == wanted.rows;
    if (!known) {
        shown.resize(wanted.columns, wanted.rows);
    }
    // Null until the first cell is sent, so each call sets the colours anew and relies on none
    // left from before. It points into the wanted grid, which stays unchanged meanwhile.
    const Cell* pen = nullptr;
    for (int row = 0; row < wanted.rows; ++row) {
        int nextColumn = -1; // where the terminal's cursor stands after the last cell sent
        for (int column = 0; column < wanted.columns; ++column) {
            const Cell& cell = wanted.at(column, row);
            Cell& old = shown.at(column, row);
            if (known && cell == old) {
                continue;
            }
            // Cells next to each other need no move, as the cursor steps on by itself. Each row
            // starts with a move, so nothing depends on how the terminal wraps. The escape counts
            // from 1: with left and top 1, column 4 of row 2 is sent as 3;5.
            if (column != nextColumn) {
                out += "\x1b[";
                appendNumber(top + row, out);
                out += ';';
                appendNumber(left + column, out);
                out += 'H';
            }
            if (pen == nullptr || !samePen(*pen, cell)) {
                appendPen(cell, colours, out);
            }
            appendUtf8(cell.symbol, out);
            pen = &cell;
            old = cell;
            nextColumn = column + 1;
        }
    }
}

} // namespace ttt3d::terminal
