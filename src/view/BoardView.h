// The playing field on the graphics screen: four slanted boards stacked from top to bottom,
// the marks drawn into their boxes and the highlight of a winning line.
#pragma once

#include "board/GameStore.h"
#include "machine/GraphicsScreen.h"
#include "machine/Machine.h"
#include "machine/raster/Raster.h"

namespace ttt3d {

enum class BoardPaint { outlineOnly, painted };

// One board between the lines y = top and y = bottom (every caller passes top + 32): outline
// and grid in colour 3, the interior in colour 2 when painted.
void drawBoard(machine::GraphicsScreen& graphics, int top, int bottom, BoardPaint paint);

// The game screen's field on an empty screen: blue background with palette 0, boards 1 to 4
// from the top, and the column, row and board numbers.
void drawBoards(machine::Machine& machine);

// Top-left corner of the box's cell; row, column and board are each 1..4.
raster::Point boxOrigin(int row, int column, int board);

enum class MarkMode { markO = 0, markX = 1, markHighlight = 2 };

// Draws into one box; row, column and board are each 1..4. A highlight plays the tune and
// leaves palette 1 in force, an O palette 0.
void drawMark(machine::Machine& machine, int row, int column, int board, MarkMode mode);

// Highlights the four boxes of a line (1..76) in the order the line table lists them; the
// tune plays once for each box.
void highlightLine(machine::Machine& machine, const GameStore& store, int line);

} // namespace ttt3d
