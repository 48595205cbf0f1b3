#include "ViewRig.h"

#include "machine/ScreenImage.h"
#include "support/PngReader.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace ttt3d::viewtest {

namespace {

// The kept images are sources; what a run renders belongs to the build.
const std::string goldenFolder = TTT3D_TEST_DATA "/view/golden/";
const std::string actualFolder = TTT3D_GOLDEN_ACTUAL "/";

} // namespace

void expectMatchesGolden(const machine::ScreenState& screen, std::string_view name) {
    machine::RgbImage actual;
    machine::renderScreen(screen, actual);

    const std::string goldenPath = goldenFolder + std::string(name) + ".png";
    const std::string actualPath = actualFolder + std::string(name) + "-ACTUAL.png";
    std::error_code ignored;
    std::filesystem::create_directories(actualFolder, ignored);

    if (!std::filesystem::exists(goldenPath)) {
        ASSERT_TRUE(media::writePng(actualPath, actual)) << "cannot write " << actualPath;
        ADD_FAILURE() << "no golden image " << goldenPath << "; this run's rendering is in "
                      << actualPath << ": look at it, and copy it there to keep it (see "
                      << goldenFolder << "README.md)";
        return;
    }

    machine::RgbImage golden;
    ASSERT_TRUE(test::readPng(goldenPath, golden)) << "cannot read " << goldenPath;
    if (golden.width == actual.width && golden.height == actual.height &&
        golden.rgb == actual.rgb) {
        std::filesystem::remove(actualPath, ignored);
        return;
    }

    int differing = 0;
    int firstX = -1;
    int firstY = -1;
    if (golden.width == actual.width && golden.height == actual.height) {
        for (int y = 0; y < actual.height; ++y) {
            for (int x = 0; x < actual.width; ++x) {
                const std::size_t at = (static_cast<std::size_t>(y) * actual.width + x) * 3;
                if (golden.rgb[at] != actual.rgb[at] || golden.rgb[at + 1] != actual.rgb[at + 1] ||
                    golden.rgb[at + 2] != actual.rgb[at + 2]) {
                    if (differing++ == 0) {
                        firstX = x;
                        firstY = y;
                    }
                }
            }
        }
    }
    EXPECT_TRUE(media::writePng(actualPath, actual)) << "cannot write " << actualPath;
    ADD_FAILURE() << "screen differs from " << goldenPath << " (golden " << golden.width << "x"
                  << golden.height << ", actual " << actual.width << "x" << actual.height << ", "
                  << differing << " pixels differ, first at (" << firstX << ", " << firstY
                  << ")); this run's rendering is in " << actualPath << " (see " << goldenFolder
                  << "README.md)";
}

} // namespace ttt3d::viewtest
