/*
 * Drives the graphics screen through a whole machine and checks how it treats input outside its
 * limits. Bad commands, colours and palettes raise an error, while coordinates off the screen are
 * accepted and the line is cut at the edges. Both tests install the throwing error handler first,
 * since that is what lets run() report an error as a number.
 */
#include "machine/GraphicsScreen.h"
#include "support/TestHost.h"

#include <gtest/gtest.h>

namespace ttt3d::machine {
namespace {

using test::TestMachine;

TEST(GraphicsScreen, BadArgumentsAreError5) {
    const struct {
        const char* what;
        void (*call)(GraphicsScreen&);
    } cases[] = {
        {"unknown command", [](GraphicsScreen& g) { g.drawCommands("u10x5"); }},
        {"missing number", [](GraphicsScreen& g) { g.drawCommands("bu"); }},
        {"colour 4", [](GraphicsScreen& g) { g.drawCommands("c4"); }},
        {"line colour", [](GraphicsScreen& g) { g.drawLine(0, 0, 5, 5, 4); }},
        {"palette 2", [](GraphicsScreen& g) { g.setBackgroundAndPalette(0, 2); }},
        {"background 16", [](GraphicsScreen& g) { g.setBackgroundAndPalette(16, 0); }},
        {"fill colour", [](GraphicsScreen& g) { g.paint(5, 5, 7); }},
        {"music", [](GraphicsScreen& g) { g.playMusic("MBQ"); }},
    };
    for (const auto& c : cases) {
        TestMachine t;
        t.machine->errors.install(&test::throwPlatformError, nullptr);
        t.machine->graphics.setGraphicsMode();
        // run() reports a raised error as 100 plus its number, so error 5 comes back as 105.
        EXPECT_EQ(t.run([&](Machine& m) { c.call(m.graphics); }), 105) << c.what;
    }
}

TEST(GraphicsScreen, DrawingOffTheScreenIsClipped) {
    TestMachine t;
    t.machine->errors.install(&test::throwPlatformError, nullptr);
    t.machine->graphics.setGraphicsMode();
    // The line begins 50 pixels left of the screen and ends past column 319. The -1 means that no
    // error was raised and the program did not end.
    EXPECT_EQ(t.run([](Machine& m) { m.graphics.drawLine(-50, 100, 400, 100); }), -1);
    EXPECT_EQ(raster::pixel(t.machine->screen.canvas, 0, 100), 3);
    EXPECT_EQ(raster::pixel(t.machine->screen.canvas, 319, 100), 3);
}

} // namespace
} // namespace ttt3d::machine
