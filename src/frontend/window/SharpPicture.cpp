/*
 * Scales a small RGB picture into a 32-bit pixel buffer as if each native pixel were first
 * repeated a whole number of times and the result then resized linearly, so pixels are mixed only
 * where two native ones meet. draw() places the taps (two native indexes and a weight for each
 * target pixel) when the sizes change, then makes each target row from one or two native rows that
 * acrossRow() has filtered horizontally. Taps and row buffers stay in the object between calls.
 */
#include "frontend/window/private/SharpPicture.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace ttt3d::window {

namespace {

constexpr int rgbBytes = 3;
// Weights are out of this, in whole steps.
constexpr std::uint32_t weightSteps = 256;
constexpr int weightShift = 8;

// Both pixels' four bytes blended at once, two at a time in 16-bit lanes: a byte times a
// weight of at most 256, plus the rounding, stays within its lane.
std::uint32_t blend(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
    constexpr std::uint32_t lanes = 0x00ff00ff;
    constexpr std::uint32_t rounding = 0x00800080;
    const std::uint32_t keep = weightSteps - weight;
    // Half of 256 is added in each lane so that the shift rounds: bytes 0 and 255 at weight 128
    // give (32640 + 128) / 256 = 128.
    const std::uint32_t even =
        ((a & lanes) * keep + (b & lanes) * weight + rounding) >> weightShift & lanes;
    // These bytes are shifted down before the multiplication, which leaves their results in the
    // high byte of each lane, so the mask alone finishes them.
    const std::uint32_t odd =
        ((a >> weightShift & lanes) * keep + (b >> weightShift & lanes) * weight + rounding) &
        ~lanes;
    return even | odd;
}

} // namespace

// With native 2, factor 2 and length 3 the enlarged image has 4 pixels. Pixel 1 is centred at 1.5,
// between enlarged pixels 1 and 2 of native pixels 0 and 1, so its weight is 128; pixels 0 and 2
// each fall inside one native pixel and get weight 0.
void SharpPicture::placeTaps(int length, int native, int factor, Taps& taps) {
    taps.first.resize(static_cast<std::size_t>(length));
    taps.second.resize(static_cast<std::size_t>(length));
    taps.weight.resize(static_cast<std::size_t>(length));
    const int enlarged = native * factor;
    for (int at = 0; at < length; ++at) {
        // The centre of this pixel in the enlarged image, whose pixel centres are at whole
        // numbers: between pixel `low` and the next one.
        const double centre =
            std::max(0.0, (at + 0.5) * enlarged / static_cast<double>(length) - 0.5);
        const int low = std::min(static_cast<int>(centre), enlarged - 1);
        // The last enlarged pixel has no next one: high stays on it and the weight becomes 0.
        const int high = std::min(low + 1, enlarged - 1);
        const int first = low / factor;
        // Rounding can bring the weight to the full 256, which blend() takes as the second pixel
        // alone.
        const int weight =
            high / factor == first ? 0 : static_cast<int>((centre - low) * weightSteps + 0.5);
        const auto i = static_cast<std::size_t>(at);
        taps.first[i] = first;
        taps.second[i] = weight == 0 ? first : high / factor;
        taps.weight[i] = weight;
    }
}

// Needs across_ placed for this picture's width. The returned pointer holds until the same slot is
// filled with another row.
const std::uint32_t* SharpPicture::acrossRow(const machine::RgbImage& picture, int row, int slot,
                                             PixelShifts shifts) {
    std::vector<std::uint32_t>& out = rows_[slot];
    if (rowOf_[slot] == row) {
        return out.data();
    }
    const auto nativeWidth = static_cast<std::size_t>(picture.width);
    native_.resize(nativeWidth);
    const std::uint8_t* from =
        picture.rgb.data() + static_cast<std::size_t>(row) * nativeWidth * rgbBytes;
    for (std::size_t x = 0; x < nativeWidth; ++x, from += rgbBytes) {
        native_[x] = std::uint32_t{from[0]} << shifts.red | std::uint32_t{from[1]} << shifts.green |
                     std::uint32_t{from[2]} << shifts.blue;
    }
    const std::size_t width = across_.first.size();
    out.resize(width);
    for (std::size_t x = 0; x < width; ++x) {
        const std::uint32_t a = native_[static_cast<std::size_t>(across_.first[x])];
        const int weight = across_.weight[x];
        out[x] = weight == 0 ? a
                             : blend(a, native_[static_cast<std::size_t>(across_.second[x])],
                                     static_cast<std::uint32_t>(weight));
    }
    rowOf_[slot] = row;
    return out.data();
}

void SharpPicture::draw(const machine::RgbImage& picture, const frontend::PictureLayout& layout,
                        PixelShifts shifts, std::uint8_t* pixels, int pitch) {
    if (picture.width <= 0 || picture.height <= 0 || layout.width <= 0 || layout.height <= 0) {
        return;
    }
    // The taps depend on these three numbers alone, so pictures of an unchanged size reuse them.
    const int acrossKey[3] = {picture.width, layout.width, layout.factorX};
    if (!std::equal(acrossKey, acrossKey + 3, acrossFor_)) {
        placeTaps(layout.width, picture.width, layout.factorX, across_);
        std::copy(acrossKey, acrossKey + 3, acrossFor_);
    }
    const int downKey[3] = {picture.height, layout.height, layout.factorY};
    if (!std::equal(downKey, downKey + 3, downFor_)) {
        placeTaps(layout.height, picture.height, layout.factorY, down_);
        std::copy(downKey, downKey + 3, downFor_);
    }
    // A new picture: the rows filtered across are of the last one.
    rowOf_[0] = rowOf_[1] = -1;
    const std::size_t rowBytes = static_cast<std::size_t>(layout.width) * sizeof(std::uint32_t);
    for (int y = 0; y < layout.height; ++y) {
        const auto i = static_cast<std::size_t>(y);
        const int weight = down_.weight[i];
        // Consecutive rows share their native rows: each slot keeps one filtered across.
        const int firstRow = down_.first[i];
        // When the first row moves on from 0 to 1, row 1 is already in slot 1 as the former second
        // row; it is used from there and row 2 goes into slot 0.
        const int firstSlot = rowOf_[1] == firstRow ? 1 : 0;
        const std::uint32_t* a = acrossRow(picture, firstRow, firstSlot, shifts);
        // The pitch counts bytes and layout.x counts pixels, hence one is added before the cast
        // and the other after. Nothing is clipped here: the layout has to lie within the buffer.
        auto* out = reinterpret_cast<std::uint32_t*>(
                        pixels + static_cast<std::ptrdiff_t>(layout.y + y) * pitch) +
                    layout.x;
        if (weight == 0) {
            std::memcpy(out, a, rowBytes);
            continue;
        }
        // The other slot, so that filling it leaves the row behind `a` intact.
        const std::uint32_t* b = acrossRow(picture, down_.second[i], 1 - firstSlot, shifts);
        for (int x = 0; x < layout.width; ++x) {
            out[x] = blend(a[x], b[x], static_cast<std::uint32_t>(weight));
        }
    }
}

} // namespace ttt3d::window
