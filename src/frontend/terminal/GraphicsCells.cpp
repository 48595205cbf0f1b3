/*
 * Turns the graphics screen's pixels into a grid of terminal cells, doing again only what changed
 * since the last call. update compares the canvas with the pixels it kept, finds the marks, erases
 * them from a copy, and takes each changed text cell as a character or draws it with symbols.
 * layRow then sets whole rows into the grid, and the marks' letters go on top. Because of the
 * state kept between calls, the same grid must be handed in each time: its size is checked, its
 * contents are not. cursorCell reads the text places that layRow leaves, so it follows update.
 */
#include "frontend/terminal/private/GraphicsCells.h"

#include "frontend/terminal/private/ScreenMarks.h"
#include "machine/CellCharacter.h"
#include "machine/ScreenImage.h"

#include <algorithm>
#include <cstring>

namespace ttt3d::terminal {

namespace {

using machine::cellSize;
using machine::gridColumns;
using machine::screenRows;

// The plane holds the screen's rows end to end, so a cell's pixels are not in one piece and are
// compared a row of the cell at a time.
bool cellPixelsDiffer(const raster::Plane& a, const raster::Plane& b, int column, int row) {
    for (int y = 0; y < cellSize; ++y) {
        const std::size_t at = static_cast<std::size_t>((row * cellSize + y) * raster::screenWidth +
                                                        column * cellSize);
        if (std::memcmp(a.data() + at, b.data() + at, cellSize) != 0) {
            return true;
        }
    }
    return false;
}

} // namespace

void GraphicsCells::drawCell(const raster::Plane& pixels, int column, int row, Cell* out) const {
    for (int y = 0; y < cellRows_; ++y) {
        for (int x = 0; x < cellColumns_; ++x) {
            // Each sample at its place in the text cell's pixels.
            CellSamples samples{};
            for (int sy = 0; sy < symbolSamples; ++sy) {
                // Spreads the samples over the part of the text cell that this terminal cell
                // covers. With two terminal columns to a text cell, the second one's eight samples
                // fall on pixels 4, 4, 5, 5, 6, 6, 7 and 7. The quotient stays inside the text
                // cell because symbolSamples and cellSize are both eight.
                const int py = row * cellSize + (y * symbolSamples + sy) / cellRows_;
                for (int sx = 0; sx < symbolSamples; ++sx) {
                    const int px = column * cellSize + (x * symbolSamples + sx) / cellColumns_;
                    samples[static_cast<std::size_t>(sy * symbolSamples + sx)] =
                        pixels[static_cast<std::size_t>(py * raster::screenWidth + px)];
                }
            }
            const SymbolChoice choice = chooseSymbol(samples, repertoire_);
            Cell& cell = out[y * cellColumns_ + x];
            cell.symbol = choice.symbol;
            cell.foreground = colours_[static_cast<std::size_t>(choice.foreground & 3)];
            cell.background = colours_[static_cast<std::size_t>(choice.background & 3)];
            cell.blink = Blink::steady;
        }
    }
    // Must come after the loop, as the diagonals replace symbols already chosen there.
    if (cellRows_ == 1) {
        drawSlants(pixels, column, row, out);
    }
}

namespace {

// A thin slanted line, as the boards' grid is: a short run of one colour with another on
// both sides in the middle row of a text cell, and in the rows above and below beside it,
// to the right above and the left below for a line rising to the right. At one terminal row
// to a text cell, the symbols cannot show such a line (it crosses a cell in two of its eight
// pixel rows); it is drawn as a diagonal where it crosses the middle.
constexpr int slantRow = cellSize / 2;
constexpr int longestSlantRun = 3;

// Does not check x or y: callers keep them on the screen. The two bits kept make the result a
// valid index into the four colours.
int pixelAt(const raster::Plane& pixels, int x, int y) {
    return pixels[static_cast<std::size_t>(y * raster::screenWidth + x)] & 3;
}

// Whether a run of `ink` starts within two pixels of `from` (to the left when `step` is -1,
// to the right when 1) in row `y`.
bool inkBeside(const raster::Plane& pixels, int from, int step, int y, int ink) {
    for (int k = 0; k < 3; ++k) {
        const int x = from + step * k;
        if (x >= 0 && x < raster::screenWidth && pixelAt(pixels, x, y) == ink) {
            return true;
        }
    }
    return false;
}

} // namespace

void GraphicsCells::drawSlants(const raster::Plane& pixels, int column, int row, Cell* out) const {
    // The console's fonts have no diagonals of their own: theirs are ASCII's.
    const bool unicode = repertoire_ == Repertoire::unicode;
    const char32_t rising = unicode ? U'\u2571' : U'/';
    const char32_t falling = unicode ? U'\u2572' : U'\\';
    // The rows read are this one and those just above and below it, which all lie in the same text
    // cell, so y needs no check at the screen's edges.
    const int y = row * cellSize + slantRow;
    const int left = column * cellSize;
    // A run that begins in the cell before and has its centre in this one is this one's.
    int first = std::max(left, 1);
    // Steps back at most three pixels, the longest run that counts. It stops at pixel 1, so that
    // the pixel to the left, read below as the paper, exists.
    for (int back = 0; back < longestSlantRun && first > 1 &&
                       pixelAt(pixels, first - 1, y) == pixelAt(pixels, first, y);
         ++back) {
        --first;
    }
    for (int x = first; x < left + cellSize && x < raster::screenWidth - 1;) {
        const int ink = pixelAt(pixels, x, y);
        const int paper = pixelAt(pixels, x - 1, y);
        int end = x;
        while (end < raster::screenWidth && pixelAt(pixels, end, y) == ink) {
            ++end;
        }
        const int length = end - x;
        // Passes over a place that is not the start of a run, a run too long to be a thin line,
        // and one without the same colour on both sides. The test for the screen's edge must come
        // before the pixel at the end is read.
        if (ink == paper || length > longestSlantRun || end >= raster::screenWidth ||
            pixelAt(pixels, end, y) != paper) {
            ++x;
            continue;
        }
        char32_t symbol = U'\0';
        // For a run on pixels 11 and 12, end is 13: a rising line needs its ink above on one of
        // pixels 13 to 15 and below on one of 8 to 10. A falling line has them the other way
        // round.
        if (inkBeside(pixels, end, 1, y - 1, ink) && inkBeside(pixels, x - 1, -1, y + 1, ink)) {
            symbol = rising;
        } else if (inkBeside(pixels, x - 1, -1, y - 1, ink) &&
                   inkBeside(pixels, end, 1, y + 1, ink)) {
            symbol = falling;
        }
        if (symbol != U'\0') {
            const int centre = (x + end) / 2;
            // A run across the border of two text cells belongs to the one with its centre, so it
            // is not drawn twice. For pixels 11 and 12 the centre is 12, in the text cell that
            // begins at 8; with two terminal columns it goes to the second, as 4 * 2 / 8 = 1.
            if (centre >= left && centre < left + cellSize) {
                Cell& cell = out[(centre - left) * cellColumns_ / cellSize];
                cell.symbol = symbol;
                cell.foreground = colours_[static_cast<std::size_t>(ink)];
                cell.background = colours_[static_cast<std::size_t>(paper)];
            }
        }
        x = end;
    }
}

bool GraphicsCells::update(const machine::ScreenState& screen, int cellColumns, int cellRows,
                           Repertoire repertoire, CellGrid& grid) {
    // The four pixel values are looked up as the screen shows them now, so a change of colours
    // alone is noticed, though no pixel differs.
    std::array<std::uint32_t, 4> colours{};
    for (int i = 0; i < 4; ++i) {
        colours[static_cast<std::size_t>(i)] =
            machine::adapterColours[static_cast<std::size_t>(machine::shownColour(screen, i))];
    }
    const int columns = gridColumns * cellColumns;
    const int rows = screenRows * cellRows;
    // With anything here different, no earlier cell can be used again, and the whole screen is
    // drawn anew.
    const bool all = !known_ || cellColumns != cellColumns_ || cellRows != cellRows_ ||
                     repertoire != repertoire_ || colours != colours_ || grid.columns != columns ||
                     grid.rows != rows;
    bool changed = all;
    if (all) {
        repertoire_ = repertoire;
        cellColumns_ = cellColumns;
        cellRows_ = cellRows;
        colours_ = colours;
        grid.resize(columns, rows);
        // One block of terminal cells for each text cell, block after block, not in the grid's row
        // order; layRow copies them to their places.
        symbols_.assign(static_cast<std::size_t>(cellCount * cellColumns * cellRows), Cell{});
        textColumn_.fill(-1);
    }
    std::array<bool, cellCount> redo{};
    for (int row = 0; row < screenRows; ++row) {
        for (int column = 0; column < gridColumns; ++column) {
            // Compares with the pixels of the last call, so it must be done before they are
            // replaced below. When everything is redone the comparison is skipped.
            const bool differs =
                all || cellPixelsDiffer(screen.canvas.pixels, pixels_, column, row);
            redo[static_cast<std::size_t>(row * gridColumns + column)] = differs;
            changed = changed || differs;
        }
    }
    // Leaves the grid and the kept state as they were; the caller learns that there is nothing to
    // paint.
    if (!changed) {
        return false;
    }
    // Kept with the marks still in, as the next call compares them with a screen that has its
    // marks. findMarks reads these pixels, so they must be set before it runs.
    pixels_ = screen.canvas.pixels;
    findMarks(redo);
    // The cells are drawn from the screen without its marks, whose letters stand for them.
    cleaned_ = screen.canvas;
    // The copy is fresh from the screen, so all the marks must be erased from it, those that did
    // not change too.
    for (const ScreenMark& mark : marks_) {
        eraseMark(cleaned_.pixels, mark);
    }
    const std::size_t perCell = static_cast<std::size_t>(cellColumns * cellRows);
    for (int row = 0; row < screenRows; ++row) {
        bool rowChanged = false;
        for (int column = 0; column < gridColumns; ++column) {
            const std::size_t index = static_cast<std::size_t>(row * gridColumns + column);
            if (!redo[index]) {
                continue;
            }
            rowChanged = true;
            TextCellShown& shown = cells_[index];
            machine::CellCharacter found;
            // The call counts columns and rows from 1, the loops from 0. For a cell of text the
            // old symbols stay in symbols_, where layRow does not read them while the cell is
            // text.
            shown.text = machine::cellCharacter(cleaned_, column + 1, row + 1, found);
            if (shown.text) {
                shown.character = found.character;
                shown.foreground = colours[static_cast<std::size_t>(found.foreground)];
                shown.background = colours[static_cast<std::size_t>(found.background)];
            } else {
                drawCell(cleaned_.pixels, column, row, symbols_.data() + index * perCell);
            }
        }
        // The whole row is laid again, since one changed character can join or split a run and so
        // move the text beside it.
        if (rowChanged) {
            layRow(row, grid);
        }
    }
    // All the marks are shown again, after the rows: laying a row also overwrites the letter of a
    // mark in it that did not change.
    for (const ScreenMark& mark : marks_) {
        showMark(mark, grid);
    }
    known_ = true;
    return true;
}

namespace {

// The text cells that a mark's picture covers, by column and row counted from 0.
struct CellSpan {
    int firstColumn, lastColumn, firstRow, lastRow;
};

// Both ends are inclusive, so the loops over a span use <=.
CellSpan cellsOf(int left, int top) {
    return {left / cellSize, (left + markWidth - 1) / cellSize, top / cellSize,
            (top + markHeight - 1) / cellSize};
}

} // namespace

// Drops the marks that touch a changed cell, looks for marks wherever a picture would touch one,
// and then adds the cells of the marks dropped or found to redo. A mark that is still in place is
// dropped and found again.
void GraphicsCells::findMarks(std::array<bool, cellCount>& redo) {
    const auto anyRedone = [&](const CellSpan& span) {
        for (int row = span.firstRow; row <= span.lastRow; ++row) {
            for (int column = span.firstColumn; column <= span.lastColumn; ++column) {
                if (redo[static_cast<std::size_t>(row * gridColumns + column)]) {
                    return true;
                }
            }
        }
        return false;
    };
    std::vector<CellSpan> moved;
    std::vector<ScreenMark> kept;
    for (const ScreenMark& mark : marks_) {
        const CellSpan span = cellsOf(mark.left, mark.top);
        if (anyRedone(span)) {
            moved.push_back(span);
        } else {
            kept.push_back(mark);
        }
    }
    // A mark is looked for again wherever its picture would cover a changed cell.
    tried_.assign(tried_.size(), 0);
    for (int row = 0; row < screenRows; ++row) {
        for (int column = 0; column < gridColumns; ++column) {
            if (!redo[static_cast<std::size_t>(row * gridColumns + column)]) {
                continue;
            }
            // The first place tried is the one where the picture's last row just reaches the
            // cell's first row, the last one where its first row lies on the cell's last; the
            // columns go likewise.
            for (int top = std::max(0, row * cellSize - markHeight + 1);
                 top < std::min(raster::screenHeight, (row + 1) * cellSize); ++top) {
                for (int left = std::max(0, column * cellSize - markWidth + 1);
                     left < std::min(raster::screenWidth, (column + 1) * cellSize); ++left) {
                    std::uint8_t& seen =
                        tried_[static_cast<std::size_t>(top * raster::screenWidth + left)];
                    // Neighbouring changed cells share many of these places. Trying each only once
                    // saves the work, and keeps a mark from being added twice.
                    if (seen != 0) {
                        continue;
                    }
                    seen = 1;
                    ScreenMark found;
                    if (markAt(pixels_, left, top, found)) {
                        // Cannot repeat a mark kept above: that one touches no changed cell, while
                        // a place tried here does. This holds because redo is not widened until
                        // the search is over.
                        kept.push_back(found);
                        moved.push_back(cellsOf(left, top));
                    }
                }
            }
        }
    }
    marks_ = std::move(kept);
    // The cells that a mark leaves or comes to are drawn again, with or without it.
    for (const CellSpan& span : moved) {
        for (int row = span.firstRow; row <= span.lastRow; ++row) {
            for (int column = span.firstColumn; column <= span.lastColumn; ++column) {
                redo[static_cast<std::size_t>(row * gridColumns + column)] = true;
            }
        }
    }
}

void GraphicsCells::showMark(const ScreenMark& mark, CellGrid& grid) const {
    const auto shown = [&](int colour) { return colours_[static_cast<std::size_t>(colour & 3)]; };
    // Scales the centre from pixels to terminal cells: with two columns and one row to a text
    // cell, a centre at pixel 20, 12 comes to column 5, row 1.
    const int row = mark.centreY() * cellRows_ / cellSize;
    const int centre = mark.centreX() * cellColumns_ / cellSize;
    if (mark.highlighted) {
        // The highlight as a bar of its colour across the box, under the letter.
        const int first = (mark.centreX() - markHighlightReach) * cellColumns_ / cellSize;
        const int last = (mark.centreX() + markHighlightReach) * cellColumns_ / cellSize;
        for (int column = first; column <= last; ++column) {
            Cell& out = grid.at(column, row);
            out.symbol = U' ';
            out.foreground = shown(mark.highlight);
            out.background = shown(mark.highlight);
            out.blink = Blink::steady;
        }
    }
    // Written after the bar, which covers this cell too.
    Cell& out = grid.at(centre, row);
    out.symbol = static_cast<char32_t>(mark.letter);
    out.background = shown(mark.highlighted ? mark.highlight : mark.paper);
    // A letter in the highlight's own colour would vanish on the bar, so it takes the paper's
    // colour there.
    out.foreground = shown(mark.highlighted && mark.ink == mark.highlight ? mark.paper : mark.ink);
    out.blink = Blink::steady;
}

// Lays one row of text cells from the left, either a single cell that is blank or drawn, or a run
// of text. A run's characters are set close together, one to a terminal column, though each text
// cell is cellColumns_ wide. Three characters from text column 4, at two terminal columns each, go
// to grid columns 8, 9 and 10, and 11 to 13 are left blank.
void GraphicsCells::layRow(int row, CellGrid& grid) {
    const int first = row * gridColumns;
    const auto cell = [&](int column) -> const TextCellShown& {
        return cells_[static_cast<std::size_t>(first + column)];
    };
    const auto printed = [&](int column) {
        return cell(column).text && cell(column).character != ' ';
    };
    const auto blank = [](std::uint32_t background) {
        Cell out;
        out.symbol = U' ';
        out.foreground = background;
        out.background = background;
        return out;
    };
    const int baseline = cellRows_ - 1; // a run's characters stand in its cells' last row
    int column = 0;
    while (column < gridColumns) {
        if (!printed(column)) {
            // Clears the place that the cell may have had in an earlier run, which cursorCell
            // would otherwise still follow.
            textColumn_[static_cast<std::size_t>(first + column)] = -1;
            const Cell* symbols =
                symbols_.data() + static_cast<std::size_t>(first + column) *
                                      static_cast<std::size_t>(cellColumns_ * cellRows_);
            for (int y = 0; y < cellRows_; ++y) {
                for (int x = 0; x < cellColumns_; ++x) {
                    grid.at(column * cellColumns_ + x, row * cellRows_ + y) =
                        cell(column).text ? blank(cell(column).background)
                                          : symbols[y * cellColumns_ + x];
                }
            }
            ++column;
            continue;
        }
        const int start = column;
        int end = column;
        int gap = 0;
        // Carries the run on over blanks, up to widestGapInText of them in a row, while end stays
        // at the last printed character. Blanks after it are thus left out, and a cell that is not
        // text ends the run.
        for (int next = column + 1; next < gridColumns && cell(next).text; ++next) {
            if (printed(next)) {
                end = next;
                gap = 0;
            } else if (++gap > widestGapInText) {
                break;
            }
        }
        const int length = end - start + 1;
        for (int k = 0; k < length * cellColumns_; ++k) {
            const int x = start * cellColumns_ + k;
            // The columns without a character take the background of the text cell that lies
            // there, so coloured areas keep their width even where the letters have moved.
            const std::uint32_t below = cell(start + k / cellColumns_).background;
            for (int y = 0; y < cellRows_; ++y) {
                Cell& out = grid.at(x, row * cellRows_ + y);
                if (y == baseline && k < length) {
                    const TextCellShown& text = cell(start + k);
                    // A character from 0x80 up may be negative as a char; going through unsigned
                    // char keeps it from becoming a huge code point.
                    out.symbol = static_cast<char32_t>(static_cast<unsigned char>(text.character));
                    out.foreground = text.foreground;
                    out.background = text.background;
                    out.blink = Blink::steady;
                } else {
                    out = blank(below);
                }
            }
        }
        for (int k = 0; k < length; ++k) {
            // Notes where each character of the run went, the blanks inside it too, so that the
            // cursor can be set on the character and not on its text cell.
            textColumn_[static_cast<std::size_t>(first + start + k)] = start * cellColumns_ + k;
        }
        column = end + 1;
    }
}

// Takes a cursor place counted from 1 and gives one in the grid counted from 0. Places outside the
// screen are brought to its edge, but the column may be one past the last, where a cursor stands
// after a full row.
void GraphicsCells::cursorCell(int column, int row, int& gridColumn, int& gridRow) const {
    const int index = std::clamp(column, 1, gridColumns + 1) - 1;
    const int first = (std::clamp(row, 1, screenRows) - 1) * gridColumns;
    gridRow = (std::clamp(row, 1, screenRows) - 1) * cellRows_ + cellRows_ - 1;
    gridColumn = index * cellColumns_;
    // The test of index comes first: one past the last column would read the next row's first
    // cell.
    if (index < gridColumns && textColumn_[static_cast<std::size_t>(first + index)] >= 0) {
        gridColumn = textColumn_[static_cast<std::size_t>(first + index)];
    } else {
        // After a run's last character, across a gap that the run would take in.
        for (int back = 1; back <= widestGapInText + 1 && index - back >= 0; ++back) {
            const int before = textColumn_[static_cast<std::size_t>(first + index - back)];
            if (before >= 0) {
                gridColumn = before + back;
                break;
            }
        }
    }
    // One past the last text column would lie outside the grid, so the cursor is held on the last
    // terminal column.
    gridColumn = std::min(gridColumn, gridColumns * cellColumns_ - 1);
}

} // namespace ttt3d::terminal
