#include "frontend/terminal/private/GraphicsCells.h"

#include "machine/CellCharacter.h"
#include "machine/ScreenImage.h"

#include <algorithm>
#include <cstring>

namespace ttt3d::terminal {

namespace {

using machine::cellSize;
using machine::gridColumns;
using machine::screenRows;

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

void GraphicsCells::drawCell(const machine::ScreenState& screen, int column, int row,
                             Cell* out) const {
    for (int y = 0; y < cellRows_; ++y) {
        for (int x = 0; x < cellColumns_; ++x) {
            // Each sample at its place in the text cell's pixels.
            CellSamples samples{};
            for (int sy = 0; sy < symbolSamples; ++sy) {
                const int py = row * cellSize + (y * symbolSamples + sy) / cellRows_;
                for (int sx = 0; sx < symbolSamples; ++sx) {
                    const int px = column * cellSize + (x * symbolSamples + sx) / cellColumns_;
                    samples[static_cast<std::size_t>(sy * symbolSamples + sx)] =
                        screen.canvas
                            .pixels[static_cast<std::size_t>(py * raster::screenWidth + px)];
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
}

bool GraphicsCells::update(const machine::ScreenState& screen, int cellColumns, int cellRows,
                           Repertoire repertoire, CellGrid& grid) {
    std::array<std::uint32_t, 4> colours{};
    for (int i = 0; i < 4; ++i) {
        colours[static_cast<std::size_t>(i)] =
            machine::adapterColours[static_cast<std::size_t>(machine::shownColour(screen, i))];
    }
    const int columns = gridColumns * cellColumns;
    const int rows = screenRows * cellRows;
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
        symbols_.assign(static_cast<std::size_t>(cellCount * cellColumns * cellRows), Cell{});
        textColumn_.fill(-1);
    }
    const std::size_t perCell = static_cast<std::size_t>(cellColumns * cellRows);
    for (int row = 0; row < screenRows; ++row) {
        bool rowChanged = all;
        for (int column = 0; column < gridColumns; ++column) {
            if (!all && !cellPixelsDiffer(screen.canvas.pixels, pixels_, column, row)) {
                continue;
            }
            rowChanged = true;
            changed = true;
            const std::size_t index = static_cast<std::size_t>(row * gridColumns + column);
            TextCellShown& shown = cells_[index];
            machine::CellCharacter found;
            shown.text = machine::cellCharacter(screen.canvas, column + 1, row + 1, found);
            if (shown.text) {
                shown.character = found.character;
                shown.foreground = colours[static_cast<std::size_t>(found.foreground)];
                shown.background = colours[static_cast<std::size_t>(found.background)];
            } else {
                drawCell(screen, column, row, symbols_.data() + index * perCell);
            }
        }
        if (rowChanged) {
            layRow(row, grid);
        }
    }
    pixels_ = screen.canvas.pixels;
    known_ = true;
    return changed;
}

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
            const std::uint32_t below = cell(start + k / cellColumns_).background;
            for (int y = 0; y < cellRows_; ++y) {
                Cell& out = grid.at(x, row * cellRows_ + y);
                if (y == baseline && k < length) {
                    const TextCellShown& text = cell(start + k);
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
            textColumn_[static_cast<std::size_t>(first + start + k)] = start * cellColumns_ + k;
        }
        column = end + 1;
    }
}

void GraphicsCells::cursorCell(int column, int row, int& gridColumn, int& gridRow) const {
    const int index = std::clamp(column, 1, gridColumns + 1) - 1;
    const int first = (std::clamp(row, 1, screenRows) - 1) * gridColumns;
    gridRow = (std::clamp(row, 1, screenRows) - 1) * cellRows_ + cellRows_ - 1;
    gridColumn = index * cellColumns_;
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
    gridColumn = std::min(gridColumn, gridColumns * cellColumns_ - 1);
}

} // namespace ttt3d::terminal
