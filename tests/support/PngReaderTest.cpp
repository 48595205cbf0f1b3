// The tests' reader of PNG files: damaged files, and the colour types other tools write.
#include "support/PngReader.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

namespace ttt3d::test {
namespace {

using png::writePng;

// Each test goes through real files in its own folder. One spoils a file from writePng and checks
// that readPng refuses it without touching the image. The other has writeForeign encode a diagonal
// four-colour pattern with libpng directly, then works out the same pattern again and compares it
// with what readPng returns, channel by channel.
class PngReaderTest : public TempFolderTest {};

// Pixels that differ from row to row and channel to channel, so that they do not compress to
// nothing.
machine::RgbImage testImage(int width, int height) {
    machine::RgbImage image{width, height,
                            std::vector<std::uint8_t>(std::size_t(width) * height * 3)};
    // Red counts the pixels modulo 256, green steps by 7 a row, blue falls from 255 along the row:
    // at width 40, pixel 41 (row 1, column 1) is 41, 7, 254.
    for (int i = 0; i < width * height; ++i) {
        image.rgb[std::size_t(i) * 3] = static_cast<std::uint8_t>(i);
        image.rgb[std::size_t(i) * 3 + 1] = static_cast<std::uint8_t>(i / width * 7);
        image.rgb[std::size_t(i) * 3 + 2] = static_cast<std::uint8_t>(255 - i % width);
    }
    return image;
}

TEST_F(PngReaderTest, BadFilesAreRefusedAndLeaveTheImageAlone) {
    ASSERT_TRUE(writePng(path("good.png"), testImage(40, 30)));
    const std::string good = readFile(path("good.png"));
    writeFile(path("truncated.png"), good.substr(0, good.size() / 2));
    std::string damaged = good;
    damaged[good.size() / 2] ^= 0x55; // inside the compressed pixels: the CRC no longer fits
    writeFile(path("damaged.png"), damaged);
    writeFile(path("text.png"), "not a png");
    writeFile(path("empty.png"), "");

    // Its size differs from the 40 x 30 of the spoiled files, so a width stored before decoding
    // failed would show.
    const machine::RgbImage before = testImage(2, 2);
    for (const char* name :
         {"missing.png", "truncated.png", "damaged.png", "text.png", "empty.png"}) {
        machine::RgbImage image = before;
        EXPECT_FALSE(readPng(path(name), image)) << name;
        EXPECT_EQ(image.width, 2) << name;
        EXPECT_EQ(image.rgb, before.rgb) << name;
    }
}

// PNG files from other tools: written here with libpng in the colour types readPng converts.
struct ForeignPng {
    const char* name;
    int colourType;
    int bitDepth;
    // Looked at for palette images only.
    bool transparency;
};

// A failed ASSERT_NE returns from this function alone; the calling test carries on to readPng.
void writeForeign(const std::string& path, const ForeignPng& kind, int width, int height) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    // Interlacing makes readPng's loop run over several passes.
    png_set_IHDR(png, info, width, height, kind.bitDepth, kind.colourType, PNG_INTERLACE_ADAM7,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[4] = {{0, 0, 0}, {85, 255, 255}, {255, 85, 255}, {170, 170, 170}};
    if (kind.colourType == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, palette, 4);
        if (kind.transparency) {
            // Entry 0 alone becomes fully transparent; entries beyond the array stay opaque. Its
            // pixels must still read back as black once alpha is dropped.
            png_byte alpha[1] = {0};
            png_set_tRNS(png, info, alpha, 1, nullptr);
        }
    }
    png_write_info(png, info);
    // libpng picks out the pixels that belong to each pass, so every pass is given all the full
    // rows.
    const int passes = png_set_interlace_handling(png);
    // Sized for RGBA, the widest kind; the others fill only the front.
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 4);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < height; ++y) {
            // The palette case ORs its bits in, so what the previous row left would mix with them.
            std::fill(row.begin(), row.end(), 0);
            for (int x = 0; x < width; ++x) {
                const int index = (x + y) % 4;
                switch (kind.colourType) {
                case PNG_COLOR_TYPE_PALETTE: // two bits a pixel, leftmost in the high bits
                    // For x = 5, y = 1 the index is 2, shifted left by 4 into byte 1, giving 0x20.
                    row[x / 4] |= static_cast<png_byte>(index << (6 - 2 * (x % 4)));
                    break;
                case PNG_COLOR_TYPE_GRAY:
                    row[x] = static_cast<png_byte>(index * 85);
                    break;
                default: // RGBA
                    row[4 * x] = palette[index].red;
                    row[4 * x + 1] = palette[index].green;
                    row[4 * x + 2] = palette[index].blue;
                    // Alpha varies along the row, so blending with it instead of dropping it would
                    // change the colours.
                    row[4 * x + 3] = static_cast<png_byte>(x * 10);
                }
            }
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

TEST_F(PngReaderTest, ReadsOtherColourTypesAsRgb) {
    const ForeignPng kinds[] = {
        {"palette", PNG_COLOR_TYPE_PALETTE, 2, false},
        {"palette with transparency", PNG_COLOR_TYPE_PALETTE, 2, true},
        {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8, false},
        {"grey", PNG_COLOR_TYPE_GRAY, 8, false},
    };
    // Must match the palette in writeForeign.
    const std::uint8_t colours[4][3] = {{0, 0, 0}, {85, 255, 255}, {255, 85, 255}, {170, 170, 170}};
    // Not a multiple of 4, so a two-bit row ends partway through its fourth byte.
    const int width = 13;
    const int height = 9;
    for (const ForeignPng& kind : kinds) {
        SCOPED_TRACE(kind.name);
        writeForeign(path("foreign.png"), kind, width, height);
        machine::RgbImage image;
        ASSERT_TRUE(readPng(path("foreign.png"), image));
        ASSERT_EQ(image.width, width);
        ASSERT_EQ(image.height, height);
        ASSERT_EQ(image.rgb.size(), static_cast<std::size_t>(width * height * 3));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int index = (x + y) % 4;
                const std::uint8_t* pixel = &image.rgb[(y * width + x) * 3];
                for (int channel = 0; channel < 3; ++channel) {
                    // Grey index 2 is 170 in all three channels, where the palette has 255, 85,
                    // 255.
                    const int expected = kind.colourType == PNG_COLOR_TYPE_GRAY
                                             ? index * 85
                                             : colours[index][channel];
                    ASSERT_EQ(pixel[channel], expected) << "x " << x << " y " << y;
                }
            }
        }
    }
}

} // namespace
} // namespace ttt3d::test
