/*
 * Blanks a canvas and centres its pen, leaving drawColour untouched.
 */
#include "machine/raster/Raster.h"

namespace ttt3d::raster {

void clear(Canvas& canvas) {
    canvas.pixels.fill(0);
    canvas.pen = Point{screenWidth / 2, screenHeight / 2};
}

} // namespace ttt3d::raster
