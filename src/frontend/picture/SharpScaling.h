// Where the picture stands in the window and how it is enlarged: by whole multiples with
// nearest-neighbour first, so every native pixel becomes the same block, and only what is
// left of the 4:3 stretch by filtering, so no pixel is blurred or doubled unevenly.
#pragma once

namespace ttt3d::frontend {

struct PictureLayout {
    // The native picture is enlarged nearest-neighbour to factorX x factorY times its size...
    int factorX = 1;
    int factorY = 1;
    // ...and that image is filtered into this 4:3 rectangle of the drawable, in pixels; the
    // rest of the drawable is letterbox.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The largest 4:3 rectangle that fits the drawable, centred, and the largest whole multiples
// of the native size that fit into it (at least 1).
PictureLayout layoutPicture(int drawableWidth, int drawableHeight, int nativeWidth,
                            int nativeHeight);

} // namespace ttt3d::frontend
