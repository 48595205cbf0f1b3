/*
 * Decodes the stored PNG and compares raw RGB bytes, so differences in PNG compression do not
 * matter. The check builds its paths and output folder first, then returns early when no golden
 * exists or when the bytes are equal. Only a mismatch goes further, and the pixel comparison runs
 * just for pictures of equal size.
 */
#include "support/GoldenCheck.h"

#include "media/png/PngFile.h"
#include "support/PngReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

namespace ttt3d::test {

namespace {

constexpr std::size_t bytesPerPixel = 3;

// The initial values also serve pictures of different sizes, whose message then reads 0 pixels,
// first at (-1, -1).
struct Difference {
    int pixels = 0;
    int firstX = -1;
    int firstY = -1;
};

// Pixel by pixel, for two images of one size.
Difference compare(const machine::RgbImage& golden, const machine::RgbImage& actual) {
    Difference found;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            // Pixels lie row by row without padding: in a picture 4 wide, (2, 1) starts at byte (1
            // * 4 + 2) * 3 = 18. The same offset serves both images, which is why their sizes must
            // agree.
            const std::size_t at = (static_cast<std::size_t>(y) * actual.width + x) * bytesPerPixel;
            if (golden.rgb[at] != actual.rgb[at] || golden.rgb[at + 1] != actual.rgb[at + 1] ||
                golden.rgb[at + 2] != actual.rgb[at + 2]) {
                // Only the first difference sees a count of 0, so the position kept is the topmost
                // one, and the leftmost in its row.
                if (found.pixels++ == 0) {
                    found.firstX = x;
                    found.firstY = y;
                }
            }
        }
    }
    return found;
}

} // namespace

void expectMatchesGolden(const machine::RgbImage& picture, const GoldenFolders& folders,
                         std::string_view name) {
    const std::string goldenPath = folders.kept + "/" + std::string(name) + ".png";
    const std::string actualPath = folders.actual + "/" + std::string(name) + "-ACTUAL.png";
    const std::string readme = folders.kept + "/README.md";
    // With an error code these file calls report failure without throwing. A folder that could not
    // be made shows up when the picture is written.
    std::error_code ignored;
    std::filesystem::create_directories(folders.actual, ignored);

    if (!std::filesystem::exists(goldenPath)) {
        ASSERT_TRUE(png::writePng(actualPath, picture)) << "cannot write " << actualPath;
        ADD_FAILURE() << "no golden image " << goldenPath << "; this run's picture is in "
                      << actualPath << ": look at it, and copy it there to keep it (see " << readme
                      << ")";
        return;
    }

    machine::RgbImage golden;
    ASSERT_TRUE(readPng(goldenPath, golden)) << "cannot read " << goldenPath;
    const bool sameSize = golden.width == picture.width && golden.height == picture.height;
    if (sameSize && golden.rgb == picture.rgb) {
        std::filesystem::remove(actualPath, ignored);
        return;
    }

    const Difference difference = sameSize ? compare(golden, picture) : Difference{};
    // A failed write does not return here, so the mismatch below is still reported.
    EXPECT_TRUE(png::writePng(actualPath, picture)) << "cannot write " << actualPath;
    ADD_FAILURE() << "picture differs from " << goldenPath << " (golden " << golden.width << "x"
                  << golden.height << ", actual " << picture.width << "x" << picture.height << ", "
                  << difference.pixels << " pixels differ, first at (" << difference.firstX << ", "
                  << difference.firstY << ")); this run's picture is in " << actualPath << " (see "
                  << readme << ")";
}

} // namespace ttt3d::test
