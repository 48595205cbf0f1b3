#include "media/png/PngFile.h"
#include "support/PngReader.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace ttt3d::png {
namespace {

namespace fs = std::filesystem;

class PngFileTest : public test::TempFolderTest {};

// Every byte value appears in every channel, and rows differ, so a swapped channel, a lost
// row or a wrong stride shows.
machine::RgbImage testImage(int width, int height) {
    machine::RgbImage image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.rgb.push_back(static_cast<std::uint8_t>(x + y));
            image.rgb.push_back(static_cast<std::uint8_t>(3 * x + 7));
            image.rgb.push_back(static_cast<std::uint8_t>(255 - y));
        }
    }
    return image;
}

TEST_F(PngFileTest, RoundTripKeepsEveryPixel) {
    const machine::RgbImage image = testImage(320, 200);
    ASSERT_TRUE(writePng(path("round.png"), image));
    machine::RgbImage read;
    ASSERT_TRUE(test::readPng(path("round.png"), read));
    EXPECT_EQ(read.width, 320);
    EXPECT_EQ(read.height, 200);
    EXPECT_EQ(read.rgb, image.rgb);
}

TEST_F(PngFileTest, WriteRefusesWhatItCannotWrite) {
    machine::RgbImage wrongSize = testImage(4, 4);
    wrongSize.rgb.pop_back();
    machine::RgbImage empty;
    EXPECT_FALSE(writePng(path("short.png"), wrongSize));
    EXPECT_FALSE(writePng(path("empty.png"), empty));
    EXPECT_FALSE(writePng(path("no/such/folder.png"), testImage(4, 4)));
}

TEST_F(PngFileTest, WriteReportsAFullDisk) {
    if (!fs::is_character_file("/dev/full")) {
        GTEST_SKIP() << "no /dev/full here";
    }
    EXPECT_FALSE(writePng("/dev/full", testImage(8, 8))); // fails only when flushed
    // Noise does not compress, so libpng's own writes reach the device and fail.
    machine::RgbImage noise = testImage(320, 200);
    std::uint32_t state = 12345;
    for (std::uint8_t& byte : noise.rgb) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    EXPECT_FALSE(writePng("/dev/full", noise));
}

} // namespace
} // namespace ttt3d::png
