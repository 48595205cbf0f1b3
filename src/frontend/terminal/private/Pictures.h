// The graphics screen as the terminal shows it as an image at a whole scale: in the kitty
// graphics protocol, drawn by libchafa, or in sixel, by the front end's own encoder. Nothing of
// libchafa shows through this header.
#pragma once

#include "frontend/terminal/private/Sixel.h"
#include "machine/RgbImage.h"

#include <string>

namespace ttt3d::terminal {

// The largest scale of an image: 5120 x 3200 pixels, more than a screen has.
inline constexpr int largestImageScale = 16;

// Where and how large an image stands: `scale` (1 to largestImageScale) times the native
// picture in pixels, shown over `columns` by `rows` cells (the kitty protocol stretches it to
// them; sixel shows it pixel for pixel).
struct ImageLayout {
    int scale = 1;
    int columns = 0;
    int rows = 0;
};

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

private:
    struct Chafa;
    Chafa* chafa_;
    machine::RgbImage scaled_;
};

// `native` enlarged by `scale` both ways, every pixel a square block, and `padTo` more rows
// of black below up to a multiple of `padTo` rows. A scale beyond 1 to largestImageScale is
// taken as the nearest within.
void scaleImage(const machine::RgbImage& native, int scale, int padTo, machine::RgbImage& scaled);

} // namespace ttt3d::terminal
