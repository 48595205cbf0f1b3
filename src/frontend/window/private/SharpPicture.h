// The picture enlarged sharply straight into a window's 32-bit pixels: each native pixel a
// block of the layout's whole multiples, the rest of the stretch filtered linearly, as a
// renderer would filter the image enlarged by those multiples, without making that image.
#pragma once

#include "frontend/picture/SharpScaling.h"
#include "machine/RgbImage.h"

#include <cstdint>
#include <vector>

namespace ttt3d::window {

// Where red, green and blue stand in a 32-bit pixel (their shifts); the other byte is 0.
struct PixelShifts {
    int red = 16;
    int green = 8;
    int blue = 0;
};

class SharpPicture {
public:
    // Draws `picture` into the layout's rectangle of `pixels` (rows `pitch` bytes apart, at
    // least layout.x + layout.width pixels wide and layout.y + layout.height rows high). The
    // room it needs for a size is made once and kept for the next picture of that size.
    void draw(const machine::RgbImage& picture, const frontend::PictureLayout& layout,
              PixelShifts shifts, std::uint8_t* pixels, int pitch);

    // For each pixel along one side of the rectangle, the two native pixels it is made of and
    // the second one's weight out of 256 (0 when they are the same one).
    struct Taps {
        std::vector<int> first;
        std::vector<int> second;
        std::vector<int> weight;
    };
    static void placeTaps(int length, int native, int factor, Taps& taps);

private:
    // Native row `row` filtered across into rows_[slot], unless it is there already.
    const std::uint32_t* acrossRow(const machine::RgbImage& picture, int row, int slot,
                                   PixelShifts shifts);

    Taps across_;
    Taps down_;
    int acrossFor_[3] = {-1, -1, -1}; // native width, width, factor the across taps are for
    int downFor_[3] = {-1, -1, -1};
    std::vector<std::uint32_t> native_;  // one native row in the window's pixels
    std::vector<std::uint32_t> rows_[2]; // two native rows filtered across
    int rowOf_[2] = {-1, -1};
};

} // namespace ttt3d::window
