// The window's F12 file: the native picture under the next free name.
#include "frontend/window/private/ScreenshotFile.h"

#include "machine/ScreenImage.h"
#include "support/FileText.h"
#include "support/PngReader.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ttt3d::window {
namespace {

// Runs saveScreenshot on real folders and checks its result, the files left behind and the string
// it fills. That string holds the written path after a success and the reason after a failure, so
// both tests read it after the call.
TEST(ScreenshotFile, SavesTheNativePictureUnderTheNextFreeNameAndOverwritesNothing) {
    test::TempFolder dir{"screenshot"};
    test::writeFile(dir.file("ttt3d-0001.png"), "someone's picture");
    // With 1 and 3 taken, the first save must fill the gap at 2; counting on from the highest
    // number would give 4. The second must then step over 3.
    test::writeFile(dir.file("ttt3d-0003.png"), "another");
    auto screen = std::make_unique<machine::ScreenState>();
    screen->textCells[0] = {'X', 14, 1};
    std::string path;
    ASSERT_TRUE(saveScreenshot(*screen, dir.path(), path)) << path;
    EXPECT_EQ(path, dir.file("ttt3d-0002.png"));
    ASSERT_TRUE(saveScreenshot(*screen, dir.path(), path)) << path;
    EXPECT_EQ(path, dir.file("ttt3d-0004.png"));
    EXPECT_EQ(test::readFile(dir.file("ttt3d-0001.png")), "someone's picture");
    EXPECT_EQ(test::readFile(dir.file("ttt3d-0003.png")), "another");

    machine::RgbImage saved;
    machine::RgbImage expected;
    // The path still names the second save, 0004, so that is the file decoded.
    ASSERT_TRUE(test::readPng(path, saved));
    machine::renderScreen(*screen, expected);
    EXPECT_EQ(saved.width, 640);
    EXPECT_EQ(saved.height, 200);
    EXPECT_EQ(saved.rgb, expected.rgb);
}

TEST(ScreenshotFile, AFolderThatCannotBeWrittenGivesTheReason) {
    auto screen = std::make_unique<machine::ScreenState>();
    std::string message;
    // No number is taken in a missing folder, so the message must name 0001.
    EXPECT_FALSE(saveScreenshot(*screen, "/nonexistent/folder", message));
    EXPECT_NE(message.find("/nonexistent/folder/ttt3d-0001.png"), std::string::npos) << message;
}

} // namespace
} // namespace ttt3d::window
