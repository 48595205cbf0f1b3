/*
 * Fits the width first and derives the height from it, with lower bounds of 1 so that a tiny
 * drawable still gets a usable layout.
 */
#include "frontend/picture/SharpScaling.h"

#include <algorithm>

namespace ttt3d::frontend {

PictureLayout layoutPicture(int drawableWidth, int drawableHeight, int nativeWidth,
                            int nativeHeight) {
    PictureLayout layout;
    const int width = std::max(1, std::min(drawableWidth, drawableHeight * 4 / 3));
    // Adding 2 rounds to nearest: a 1000 by 600 drawable gives 800 by 600 at x 100, and a 640 by
    // 200 picture gets factors 1 and 3.
    const int height = std::max(1, std::min(drawableHeight, (width * 3 + 2) / 4));
    layout.width = width;
    layout.height = height;
    layout.x = std::max(0, (drawableWidth - width) / 2);
    layout.y = std::max(0, (drawableHeight - height) / 2);
    layout.factorX = std::max(1, width / std::max(1, nativeWidth));
    layout.factorY = std::max(1, height / std::max(1, nativeHeight));
    return layout;
}

} // namespace ttt3d::frontend
