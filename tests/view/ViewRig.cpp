#include "ViewRig.h"

#include "platform/ScreenImage.h"
#include "support/PngReader.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace ttt3d::viewtest {

void expectMatchesGolden(const ScreenState& screen, std::string_view name) {
    media::RgbImage actual;
    renderScreen(screen, actual);

    const std::string folder = std::string(TTT3D_TEST_DATA) + "/view/golden/";
    const std::string goldenPath = folder + std::string(name) + ".png";
    const std::string actualPath = folder + std::string(name) + "-ACTUAL.png";

    if (!std::filesystem::exists(goldenPath)) {
        ASSERT_TRUE(media::writePng(goldenPath, actual)) << "cannot write " << goldenPath;
        ADD_FAILURE() << "golden image " << goldenPath
                      << " did not exist and has been written from this run; look at it "
                         "and run the test again";
        return;
    }

    media::RgbImage golden;
    ASSERT_TRUE(test::readPng(goldenPath, golden)) << "cannot read " << goldenPath;
    if (golden.width == actual.width && golden.height == actual.height &&
        golden.rgb == actual.rgb) {
        std::error_code ignored;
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
                  << ")); the rendering is in " << actualPath;
}

} // namespace ttt3d::viewtest
