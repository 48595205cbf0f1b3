// The window's helpers that need no window: the type-ahead buffer and the paste, the F12 file
// and the monitors.
#include "WindowTestSupport.h"

#include "frontend/KeyBytes.h"
#include "frontend/window/Monitor.h"
#include "frontend/window/private/KeyQueue.h"
#include "frontend/window/private/ScreenshotFile.h"
#include "machine/ScreenImage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace ttt3d::window {
namespace {

// Tests three groups of helpers with plain values, without opening a window. Keys go into a
// KeyQueue by typing or pasting and come back as bytes through drain(); screen states are saved as
// PNG files in a temporary folder and read back; monitor names, their order and their shades are
// checked as numbers. Each test builds its own objects, so they can run in any order.
machine::Key character(char c) {
    return {machine::KeyKind::character, c};
}

// Popping is the only way the keys are read here, so the queue is empty afterwards and can be
// filled again.
std::string drain(KeyQueue& keys) {
    std::string bytes;
    while (!keys.empty()) {
        bytes += frontend::keyByte(keys.pop());
    }
    return bytes;
}

TEST(KeyQueueTest, TypeAheadHolds15KeysAndLosesTheRest) {
    KeyQueue keys;
    for (char c = 'a'; c < 'a' + 20; ++c) {
        // typed() reports whether the key was kept: true for a to o, false for p to t.
        EXPECT_EQ(keys.typed(character(c)), c < 'a' + frontend::typeAheadKeys) << c;
    }
    EXPECT_EQ(drain(keys), "abcdefghijklmno");
    // Room again once read, and the order kept across the ring's end.
    for (int round = 0; round < 40; ++round) {
        ASSERT_TRUE(keys.typed(character('x')));
        ASSERT_TRUE(keys.typed({machine::KeyKind::backspace, 0}));
        // Draining in every round keeps the queue under the typing limit while 80 keys pass
        // through it.
        ASSERT_EQ(drain(keys), "x\b");
    }
}

TEST(KeyQueueTest, APasteFillsAWholeLineWhateverTheTypeAhead) {
    KeyQueue keys;
    // After these 15 keys typing is at its limit, but a paste still has room up to capacity.
    for (int i = 0; i < frontend::typeAheadKeys; ++i) {
        keys.typed(character('t'));
    }
    pasteText(std::string(300, 'p'), keys);
    EXPECT_EQ(keys.size(), KeyQueue::capacity);
    EXPECT_FALSE(keys.typed(character('t')));
}

TEST(KeyQueueTest, PastedTextTypesPrintableAsciiAndLineBreaksAsEnter) {
    // Each case pairs the pasted text with the bytes drained afterwards. In the fifth, the two
    // bytes of the accented letter and 0x7F go, while the space and the tilde, the last printable
    // character, stay.
    const std::pair<std::string, std::string> cases[] = {
        {"231", "231"},
        {"one\ntwo\r\nthree\rfour", "one\ntwo\nthree\nfour"},
        {"\r\n\r\n", "\n\n"},
        {"tab\there", "tabhere"},
        {"caf\xc3\xa9 \x7f~", "caf ~"},
        {"", ""},
    };
    for (const auto& [pasted, typed] : cases) {
        KeyQueue keys;
        pasteText(pasted, keys);
        EXPECT_EQ(drain(keys), typed) << pasted;
    }
}

TEST(ScreenshotFileTest, SavesTheNativePictureUnderTheNextFreeNameAndOverwritesNothing) {
    test::TempFolder dir{"screenshot"};
    // Taking 0001 and 0003 leaves a gap, so the first save must fill 0002 and the second must step
    // over 0003 to 0004.
    std::ofstream(dir.file("ttt3d-0001.png")) << "someone's picture";
    std::ofstream(dir.file("ttt3d-0003.png")) << "another";
    auto screen = std::make_unique<machine::ScreenState>();
    screen->textCells[0] = {'X', 14, 1};
    std::string path;
    ASSERT_TRUE(saveScreenshot(*screen, dir.path(), path)) << path;
    EXPECT_EQ(path, dir.file("ttt3d-0002.png"));
    ASSERT_TRUE(saveScreenshot(*screen, dir.path(), path)) << path;
    EXPECT_EQ(path, dir.file("ttt3d-0004.png"));
    EXPECT_EQ(windowtest::readFile(dir.file("ttt3d-0001.png")), "someone's picture");
    EXPECT_EQ(windowtest::readFile(dir.file("ttt3d-0003.png")), "another");

    machine::RgbImage saved;
    machine::RgbImage expected;
    // path still names the second file, 0004. Its pixels must match a fresh rendering of the same
    // state, at the unscaled size.
    ASSERT_TRUE(test::readPng(path, saved));
    machine::renderScreen(*screen, expected);
    EXPECT_EQ(saved.width, 640);
    EXPECT_EQ(saved.height, 200);
    EXPECT_EQ(saved.rgb, expected.rgb);
}

TEST(ScreenshotFileTest, AFolderThatCannotBeWrittenGivesTheReason) {
    auto screen = std::make_unique<machine::ScreenState>();
    std::string message;
    EXPECT_FALSE(saveScreenshot(*screen, "/nonexistent/folder", message));
    // On failure the last argument carries the reason instead of a path. No numbered file exists
    // there, so the name tried is the first one.
    EXPECT_NE(message.find("/nonexistent/folder/ttt3d-0001.png"), std::string::npos) << message;
}

TEST(MonitorTest, NamesAndF9sOrderGoRoundAllFour) {
    Monitor monitor = Monitor::white;
    EXPECT_FALSE(monitorByName("blue", monitor));
    EXPECT_FALSE(monitorByName("", monitor));
    // A name that is not known, or empty, must leave the caller's monitor as it was.
    EXPECT_EQ(monitor, Monitor::white);
    const Monitor order[] = {Monitor::colour, Monitor::green, Monitor::amber, Monitor::white};
    for (std::size_t i = 0; i < std::size(order); ++i) {
        ASSERT_TRUE(monitorByName(monitorNames[i], monitor));
        EXPECT_EQ(monitor, order[i]);
        // The remainder closes the circle: after white, at index 3, (3 + 1) % 4 = 0 gives colour
        // again.
        EXPECT_EQ(nextMonitor(monitor), order[(i + 1) % std::size(order)]);
    }
}

// Adds red, green and blue as a measure of brightness, good for comparing shades of one phosphor.
// Amber, 0xFFB000, gives 255 + 176 + 0 = 431.
int channelSum(std::uint32_t colour) {
    return static_cast<int>((colour >> 16) + ((colour >> 8) & 0xFF) + (colour & 0xFF));
}

// Each monochrome monitor shows black as black, white as its phosphor, and every adapter
// colour as that phosphor's shade in the order of the colours' brightness: brighter never
// comes out darker, and a colour the eye sees as brighter shows brighter.
TEST(MonitorTest, ColoursBecomeShadesOfThePhosphorByTheirBrightness) {
    struct Case {
        Monitor monitor;
        std::uint32_t phosphor;
    };
    for (const Case c : {Case{Monitor::green, 0x33FF33}, Case{Monitor::amber, 0xFFB000},
                         Case{Monitor::white, 0xF0F0E8}}) {
        SCOPED_TRACE(static_cast<int>(c.monitor));
        EXPECT_EQ(shownOn(c.monitor, 0x000000), 0x000000u);
        EXPECT_EQ(shownOn(c.monitor, 0xFFFFFF), c.phosphor);
        // Blue is darker than red, red than green; bright white and yellow near the phosphor.
        EXPECT_LT(channelSum(shownOn(c.monitor, machine::adapterColours[1])),
                  channelSum(shownOn(c.monitor, machine::adapterColours[4])));
        EXPECT_LT(channelSum(shownOn(c.monitor, machine::adapterColours[4])),
                  channelSum(shownOn(c.monitor, machine::adapterColours[2])));
        EXPECT_LT(channelSum(shownOn(c.monitor, machine::adapterColours[7])),
                  channelSum(shownOn(c.monitor, machine::adapterColours[14])));
        for (const std::uint32_t colour : machine::adapterColours) {
            const std::uint32_t shade = shownOn(c.monitor, colour);
            // A shade of the phosphor: its channels in the phosphor's proportions.
            const double level = channelSum(shade) / static_cast<double>(channelSum(c.phosphor));
            // The tolerance allows for channels being whole numbers. A green shade 0x1A801A has
            // the sum 180 of 357, a level of about 0.504, so red should be near 25.7 and is 26.
            EXPECT_NEAR(static_cast<double>(shade >> 16), level * (c.phosphor >> 16), 2.0);
            EXPECT_NEAR(static_cast<double>(shade & 0xFF), level * (c.phosphor & 0xFF), 2.0);
        }
    }
}

TEST(MonitorTest, ThePictureIsRecolouredPixelByPixelAndTheColourMonitorKeepsIt) {
    machine::RgbImage picture;
    picture.width = 2;
    picture.height = 1;
    // Two pixels of three bytes, red first: 0x0000AA and 0xFFFF55.
    picture.rgb = {0x00, 0x00, 0xAA, 0xFF, 0xFF, 0x55};
    // showOn() changes the image in place, so the colour monitor gets a copy and the original
    // stays for comparison and for amber.
    machine::RgbImage colour = picture;
    showOn(Monitor::colour, colour);
    EXPECT_EQ(colour.rgb, picture.rgb);
    showOn(Monitor::amber, picture);
    const std::uint32_t first = shownOn(Monitor::amber, 0x0000AA);
    const std::uint32_t second = shownOn(Monitor::amber, 0xFFFF55);
    // Each expected shade is split into bytes from the top down, the casts keeping only the low
    // eight bits.
    EXPECT_EQ(picture.rgb, (std::vector<std::uint8_t>{
                               static_cast<std::uint8_t>(first >> 16),
                               static_cast<std::uint8_t>(first >> 8),
                               static_cast<std::uint8_t>(first),
                               static_cast<std::uint8_t>(second >> 16),
                               static_cast<std::uint8_t>(second >> 8),
                               static_cast<std::uint8_t>(second),
                           }));
}

} // namespace
} // namespace ttt3d::window
