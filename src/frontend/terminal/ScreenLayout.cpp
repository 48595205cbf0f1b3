#include "frontend/terminal/private/ScreenLayout.h"

#include "machine/ScreenImage.h"
#include "machine/ScreenState.h"

#include <algorithm>
#include <cstdlib>

namespace ttt3d::terminal {

namespace {

constexpr int graphicsWidth = machine::graphicsImageWidth;
constexpr int graphicsHeight = machine::imageHeight;
// The picture is shown 4:3, as the monitor showed it.
constexpr int aspectWidth = 4;
constexpr int aspectHeight = 3;

int ceilDiv(int a, int b) {
    return (a + b - 1) / b;
}

// The largest 4:3 rectangle of cells within columns x rows.
void fourByThree(const TerminalSize& size, int cellWidth, int cellHeight, int rows,
                 ImageLayout& picture) {
    picture.columns = size.columns;
    picture.rows = picture.columns * cellWidth * aspectHeight / (aspectWidth * cellHeight);
    if (picture.rows > rows) {
        picture.rows = rows;
        picture.columns = picture.rows * cellHeight * aspectWidth / (aspectHeight * cellWidth);
    }
    picture.columns = std::max(picture.columns, 1);
    picture.rows = std::max(picture.rows, 1);
}

// Symbols: each of the graphics screen's text cells over the most terminal rows that fit and
// the columns that keep its pixels nearest to square, so that its character can stand in its
// cells.
void gridCells(const TerminalSize& size, int cellWidth, int cellHeight, ScreenLayout& layout) {
    // Beyond a terminal cell a pixel, more cells show nothing more and cost their symbols.
    constexpr int mostAcross = graphicsWidth / machine::gridColumns;
    constexpr int mostDown = graphicsHeight / machine::screenRows;
    int across = 1;
    int down = std::clamp(size.rows / machine::screenRows, 1, mostDown);
    for (; down >= 1; --down) {
        across = std::max((down * cellHeight + cellWidth / 2) / cellWidth, 1);
        if (across <= mostAcross && across * machine::gridColumns <= size.columns) {
            break;
        }
    }
    if (down < 1) {
        down = 1;
        across = std::clamp(size.columns / machine::gridColumns, 1, mostAcross);
    }
    layout.gridCellColumns = across;
    layout.gridCellRows = down;
    layout.picture.columns = across * machine::gridColumns;
    layout.picture.rows = down * machine::screenRows;
}

// A kitty image is sent at its scale and stretched by the terminal over whole cells, which
// must tile the image exactly (libchafa resamples it to its cells otherwise): the largest
// such rectangle within 4:3 by a twentieth, at the largest scale that has one.
constexpr int aspectTolerance = 20;

bool kittyCells(const TerminalSize& size, int cellWidth, int cellHeight, int rows, int scale,
                ImageLayout& picture) {
    const int width = graphicsWidth * scale;
    const int height = graphicsHeight * scale;
    int bestArea = 0;
    for (int columns = 1; columns <= std::min(size.columns, width); ++columns) {
        if (width % columns != 0) {
            continue;
        }
        for (int r = 1; r <= std::min(rows, height); ++r) {
            if (height % r != 0) {
                continue;
            }
            const int shownWidth = columns * cellWidth * aspectHeight;
            const int shownHeight = r * cellHeight * aspectWidth;
            const bool near = std::abs(shownWidth - shownHeight) * aspectTolerance <= shownHeight;
            if (near && columns * r > bestArea) {
                bestArea = columns * r;
                picture.columns = columns;
                picture.rows = r;
                picture.scale = scale;
            }
        }
    }
    return bestArea > 0;
}

} // namespace

ScreenLayout layoutScreen(const TerminalSize& told, Drawing drawing) {
    TerminalSize size = told;
    size.columns = std::min(size.columns, largestColumns);
    size.rows = std::min(size.rows, largestRows);
    if (!realCellSize(size.cellWidth, size.cellHeight)) {
        size.cellWidth = 0;
        size.cellHeight = 0;
    }
    ScreenLayout layout;
    layout.fits = size.columns >= machine::textColumns && size.rows >= machine::screenRows;
    layout.textLeft = std::max(1, (size.columns - machine::textColumns) / 2 + 1);
    layout.textTop = std::max(1, (size.rows - machine::screenRows) / 2 + 1);
    const int cellWidth = size.cellWidth > 0 ? size.cellWidth : guessedCellWidth;
    const int cellHeight = size.cellHeight > 0 ? size.cellHeight : guessedCellHeight;
    // An image that reaches the last row would scroll the terminal.
    const int imageRows = std::max(size.rows - 1, 1);
    ImageLayout& picture = layout.picture;
    switch (drawing) {
    case Drawing::symbols: {
        gridCells(size, cellWidth, cellHeight, layout);
        break;
    }
    case Drawing::kitty: {
        // The 4:3 rectangle, kept at scale 1 when no cells tile an image (libchafa resamples
        // it then).
        fourByThree(size, cellWidth, cellHeight, imageRows, picture);
        bool tiled = false;
        for (int scale =
                 std::clamp(picture.columns * cellWidth / graphicsWidth, 1, largestImageScale);
             scale >= 1 && !tiled; --scale) {
            tiled = kittyCells(size, cellWidth, cellHeight, imageRows, scale, picture);
        }
        if (!tiled) {
            picture.scale = 1;
        }
        break;
    }
    case Drawing::sixel: {
        const int wide = size.columns * cellWidth / graphicsWidth;
        int scale = std::clamp(wide, 1, largestImageScale);
        while (scale > 1 &&
               ceilDiv(graphicsHeight * scale, sixelBand) * sixelBand > imageRows * cellHeight) {
            --scale;
        }
        picture.scale = scale;
        picture.columns = ceilDiv(graphicsWidth * scale, cellWidth);
        picture.rows = ceilDiv(ceilDiv(graphicsHeight * scale, sixelBand) * sixelBand, cellHeight);
        break;
    }
    }
    layout.cellWidth = cellWidth;
    layout.cellHeight = cellHeight;
    // Sixel shows the picture pixel for pixel; the others stretch it over their cells.
    layout.shownWidth =
        drawing == Drawing::sixel ? graphicsWidth * picture.scale : picture.columns * cellWidth;
    layout.shownHeight =
        drawing == Drawing::sixel ? graphicsHeight * picture.scale : picture.rows * cellHeight;
    layout.pictureLeft = std::max(1, (size.columns - picture.columns) / 2 + 1);
    const int rowsAvailable = drawing == Drawing::symbols ? size.rows : imageRows;
    layout.pictureTop = std::max(1, (rowsAvailable - picture.rows) / 2 + 1);
    return layout;
}

void pictureCell(const ScreenLayout& layout, int column, int row, int& terminalColumn,
                 int& terminalRow) {
    const int x = (column - 1) * machine::cellSize;
    const int y = row * machine::cellSize - 1;
    terminalColumn = layout.pictureLeft + x * layout.shownWidth / graphicsWidth / layout.cellWidth;
    terminalRow = layout.pictureTop + y * layout.shownHeight / graphicsHeight / layout.cellHeight;
}

} // namespace ttt3d::terminal
