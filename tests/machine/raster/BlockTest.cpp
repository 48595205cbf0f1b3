// Saving a rectangle of the raster screen and putting it back.
#include "RasterTestSupport.h"

#include "machine/raster/Raster.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace ttt3d::raster {
namespace {

using test::Extent;
using test::litExtent;
using test::litPixels;

// Named after the source it tests, so the suite reads Block; the saved rectangle is
// raster::Block.
class Block : public test::CanvasFixture {
protected:
    // Stepping one pixel right adds 7 + y before the remainder is taken, so the pattern differs
    // between neighbouring rows and a copy with rows shifted or swapped shows up.
    Block() {
        for (int y = 0; y < screenHeight; ++y) {
            for (int x = 0; x < screenWidth; ++x) {
                setPixel(canvas, x, y, (x * 7 + y * 3 + x * y) % 5);
            }
        }
    }
    // The name has to be qualified: inside this class plain Block means the fixture.
    std::unique_ptr<raster::Block> blockOwner = std::make_unique<raster::Block>();
    // Must stay declared after blockOwner, since members are initialised in declaration order.
    raster::Block& block = *blockOwner;
};

TEST_F(Block, GetBlockTakesTheRectangleInEitherCornerOrder) {
    auto other = std::make_unique<raster::Block>();
    // Both corners belong to the rectangle: 14 - 10 + 1 = 5 columns and 22 - 20 + 1 = 3 rows. The
    // second call swaps only the x values.
    getBlock(canvas, {10, 20}, {14, 22}, block);
    getBlock(canvas, {14, 20}, {10, 22}, *other);
    EXPECT_EQ(block.width, 5);
    EXPECT_EQ(block.height, 3);
    EXPECT_EQ(other->width, 5);
    EXPECT_EQ(other->height, 3);
    // Compares the whole arrays, including the cells past the 15 in use.
    EXPECT_EQ(block.indices, other->indices);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 5; ++column) {
            // Rows are packed with the block's own width as stride, so row 2, column 4 is index
            // 14.
            EXPECT_EQ(block.indices[static_cast<std::size_t>(row * 5 + column)],
                      pixel(canvas, 10 + column, 20 + row));
        }
    }
}

TEST_F(Block, GetBlockReadsZeroOffTheScreen) {
    // Only columns 318 and 319 of rows 198 and 199 are on the screen, 4 cells of 16. The rest are
    // compared with what pixel() gives off the screen.
    getBlock(canvas, {318, 198}, {321, 201}, block);
    ASSERT_EQ(block.width, 4);
    ASSERT_EQ(block.height, 4);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_EQ(block.indices[static_cast<std::size_t>(row * 4 + column)],
                      pixel(canvas, 318 + column, 198 + row));
        }
    }

    // The width is kept at 5000 + 5000 + 1, so the height has to give way for the product to fit
    // in indices.
    getBlock(canvas, {-5000, -5000}, {5000, 5000}, block);
    EXPECT_EQ(block.width, 10001);
    EXPECT_LE(static_cast<std::size_t>(block.width) * block.height, block.indices.size());
}

TEST_F(Block, PutBlockIsAnExclusiveOr) {
    auto empty = std::make_unique<Canvas>();
    setPixel(*empty, 0, 0, 1);
    setPixel(*empty, 1, 0, 2);
    setPixel(*empty, 2, 0, 3);
    // Holds 1, 2, 3 and an untouched 0, so the loop below meets all 16 pairs of colours; 2 put
    // over 3 gives 1, for example.
    getBlock(*empty, {0, 0}, {3, 0}, block);
    for (const int under : {0, 1, 2, 3}) {
        for (int x = 40; x < 44; ++x) {
            setPixel(canvas, x, 60, under);
        }
        putBlock(canvas, {40, 60}, block);
        for (int x = 40; x < 44; ++x) {
            EXPECT_EQ(pixel(canvas, x, 60), under ^ pixel(*empty, x - 40, 0));
        }
    }
}

TEST_F(Block, SecondPutAtOnePlaceRestoresTheScreen) {
    // The block is 186 by 89: at (65, 45) it fits whole, at (250, 150) it is cut at the right and
    // bottom, at (-100, -40) at the left and top.
    getBlock(canvas, {20, 30}, {205, 118}, block);
    const Plane before = canvas.pixels;
    for (const Point at : {Point{65, 45}, Point{250, 150}, Point{-100, -40}}) {
        putBlock(canvas, at, block);
        // Without this a put that did nothing would pass.
        EXPECT_NE(canvas.pixels, before);
        putBlock(canvas, at, block);
        EXPECT_EQ(canvas.pixels, before);
    }
}

TEST_F(Block, PutBlockDropsWhatFallsOffTheScreen) {
    auto solid = std::make_unique<Canvas>();
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            setPixel(*solid, x, y, 3);
        }
    }
    getBlock(*solid, {0, 0}, {19, 9}, block);
    clear(canvas);
    putBlock(canvas, {310, 195}, block);
    putBlock(canvas, {-15, -8}, block);
    EXPECT_EQ(litExtent(canvas), (Extent{0, 0, 319, 199}));
    // The first put leaves columns 310 to 319 of rows 195 to 199, the second columns 0 to 4 of
    // rows 0 and 1. They don't overlap, so no pixel is cancelled.
    EXPECT_EQ(litPixels(canvas).size(), 10U * 5 + 5U * 2);
    EXPECT_EQ(pixel(canvas, 310, 195), 3);
    EXPECT_EQ(pixel(canvas, 4, 1), 3);
    EXPECT_EQ(pixel(canvas, 0, 196), 0); // nothing wraps round to the next row
    EXPECT_EQ(pixel(canvas, 319, 2), 0);
}

TEST_F(Block, WhollyOffTheScreenReadsZeroAndPutsNothing) {
    const Plane before = canvas.pixels;
    // Just past each edge, and far past it.
    for (const Point at : {Point{-20, 50}, Point{320, 50}, Point{100, -10}, Point{100, 200},
                           Point{-100000, -100000}, Point{100000, 100000}}) {
        getBlock(canvas, at, {at.x + 19, at.y + 9}, block);
        ASSERT_EQ(block.width * block.height, 200) << at.x << ", " << at.y;
        for (int i = 0; i < 200; ++i) {
            EXPECT_EQ(block.indices[static_cast<std::size_t>(i)], 0) << at.x << ", " << at.y;
        }
        // The zeros just read would change nothing under XOR wherever they landed, so a stray
        // write needs a nonzero block to be seen.
        block.indices.fill(3);
        putBlock(canvas, at, block);
        EXPECT_EQ(canvas.pixels, before) << at.x << ", " << at.y;
    }
}

TEST_F(Block, PutBlockKeepsTheScreenToFourColours) {
    // Wider than one machine word, so that both the wide and the pixel-wise XOR are seen.
    constexpr int width = 11;
    block.width = width;
    block.height = 1;
    for (int i = 0; i < width; ++i) {
        // Sets the six bits above the colour as well: i = 2 stores 0xfe, of which only 2 may reach
        // the screen.
        block.indices[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(0xfc | (i & 3));
    }
    clear(canvas);
    putBlock(canvas, {0, 0}, block);
    for (int i = 0; i < width; ++i) {
        // Reads the stored bytes directly, so that extra high bits would fail the comparison.
        EXPECT_EQ(canvas.pixels[static_cast<std::size_t>(i)], i & 3) << i;
    }
}

} // namespace
} // namespace ttt3d::raster
