// The graphics screen as the terminal shows it, drawn by libchafa: an image in the kitty
// graphics protocol or in sixel at a whole scale, or cells of coloured block and sextant
// characters. Nothing of libchafa shows through this header.
#pragma once

#include "frontend/terminal/private/CellGrid.h"
#include "machine/RgbImage.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace ttt3d::terminal {

// Where and how large an image stands: `scale` times the native picture in pixels, shown
// over `columns` by `rows` cells (the kitty protocol stretches it to them; sixel shows it
// pixel for pixel).
struct ImageLayout {
    int scale = 1;
    int columns = 0;
    int rows = 0;
};

// A sixel image is sent in bands of this many pixel rows: the picture is padded with black
// rows to a whole number of them, so that libchafa sends its pixels unchanged.
inline constexpr int sixelBand = 6;

enum class ImageProtocol { kitty, sixel };

class Pictures {
public:
    Pictures();
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;
    ~Pictures();

    // Appends the image of `native` (the machine's picture) to `out`, to be shown from the
    // terminal's cursor on.
    void image(const machine::RgbImage& native, ImageProtocol protocol, const ImageLayout& layout,
               std::string& out);
    // Fills the `columns` x `rows` cells at `out` (row by row) with symbols that draw the 8x8
    // pixels of `native` whose top left is (x, y). A cell's pixels drawn once are remembered:
    // the same pixels again cost a look-up.
    void cellSymbols(const machine::RgbImage& native, int x, int y, int columns, int rows,
                     Cell* out);

private:
    struct Chafa;
    Chafa* chafa_;
    std::unordered_map<std::string, std::vector<Cell>> drawnCells_;
    machine::RgbImage scaled_;
};

// `native` enlarged by `scale` both ways, every pixel a square block, and `padTo` more rows
// of black below up to a multiple of `padTo` rows.
void scaleImage(const machine::RgbImage& native, int scale, int padTo, machine::RgbImage& scaled);

} // namespace ttt3d::terminal
