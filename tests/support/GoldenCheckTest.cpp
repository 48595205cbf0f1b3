// The tests' golden-image check: a differing or missing golden fails and leaves the picture
// beside the build, a match leaves nothing there.
#include "support/GoldenCheck.h"
#include "support/PngReader.h"
#include "support/TempFolder.h"

#include "media/png/PngFile.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace ttt3d::test {
namespace {

class GoldenCheck : public TempFolderTest {
protected:
    GoldenCheck() {
        std::filesystem::create_directories(folders.kept);
        EXPECT_TRUE(png::writePng(folders.kept + "/kept.png", picture(4, 3)));
    }

    // The failures the check reports, caught so that they do not fail this test.
    std::vector<std::string> failuresOf(const machine::RgbImage& shown, const char* name) {
        ::testing::TestPartResultArray caught;
        {
            const ::testing::ScopedFakeTestPartResultReporter intercept(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                &caught);
            expectMatchesGolden(shown, folders, name);
        }
        std::vector<std::string> messages;
        for (int i = 0; i < caught.size(); ++i) {
            messages.emplace_back(caught.GetTestPartResult(i).message());
        }
        return messages;
    }

    // Pixels that differ from one another, so that a shifted picture would not match.
    static machine::RgbImage picture(int width, int height) {
        machine::RgbImage image{width, height, {}};
        for (int i = 0; i < width * height * 3; ++i) {
            image.rgb.push_back(static_cast<std::uint8_t>(i * 17));
        }
        return image;
    }

    const GoldenFolders folders{path("kept"), path("actual")};
};

TEST_F(GoldenCheck, AMismatchFailsNamingItAndLeavesThePictureInTheActualFolder) {
    machine::RgbImage onePixel = picture(4, 3);
    onePixel.rgb[(1 * 4 + 2) * 3 + 1] ^= 0xFF;
    const struct {
        const char* name;
        machine::RgbImage shown;
        const char* says;
    } cases[] = {
        {"kept", onePixel, "1 pixels differ, first at (2, 1)"},
        {"kept", picture(3, 4), "golden 4x3, actual 3x4"},
        {"new", picture(4, 3), "no golden image"},
    };
    for (const auto& c : cases) {
        const std::string actual = folders.actual + "/" + c.name + "-ACTUAL.png";
        std::filesystem::remove(actual);
        const std::vector<std::string> failures = failuresOf(c.shown, c.name);
        // Traced only now: a failure caught inside the trace's scope would carry its text.
        SCOPED_TRACE(c.says);
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_NE(failures[0].find(c.says), std::string::npos) << failures[0];
        EXPECT_NE(failures[0].find(actual), std::string::npos) << failures[0];
        machine::RgbImage left;
        ASSERT_TRUE(readPng(actual, left));
        EXPECT_EQ(left.width, c.shown.width);
        EXPECT_EQ(left.rgb, c.shown.rgb);
    }
    EXPECT_FALSE(std::filesystem::exists(folders.kept + "/new.png"));
}

TEST_F(GoldenCheck, AMatchPassesAndRemovesWhatAnEarlierRunLeft) {
    ASSERT_EQ(failuresOf(picture(3, 4), "kept").size(), 1u);
    ASSERT_TRUE(std::filesystem::exists(folders.actual + "/kept-ACTUAL.png"));
    EXPECT_TRUE(failuresOf(picture(4, 3), "kept").empty());
    EXPECT_FALSE(std::filesystem::exists(folders.actual + "/kept-ACTUAL.png"));
}

} // namespace
} // namespace ttt3d::test
