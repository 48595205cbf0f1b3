// The program's pace and its two ways out: its own end and another program in its place.
#include "support/TestHost.h"

#include <gtest/gtest.h>

namespace ttt3d::machine {
namespace {

using test::TestMachine;

constexpr std::string_view tune = "MBL12T128O3CDEFGABFEDCBADO4C";

TEST(Machine, APauseLastsItsCountsAtThePace) {
    const struct {
        Micros pace;
        int counts;
        Micros length;
    } cases[] = {{defaultPauseCount, 950, 950'000},
                 {10, 950, 9500},
                 {1000, 0, 0},
                 {1000, -5, 0},
                 {0, 4000, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.counts << " at " << c.pace);
        TestMachine t;
        t.machine->setPauseCount(c.pace);
        t.host.waitUntil(7);
        t.machine->pause(c.counts);
        EXPECT_EQ(t.host.now(), 7 + c.length);
        EXPECT_EQ(t.host.pauses, 1) << "the front end hears of every pause";
    }
}

// The front end's last look at the screen is the one the program left, before the text
// screen of program start comes back.
TEST(Machine, EndProgramStopsTheMusicShowsTheLastScreenAndEndsWithZero) {
    TestMachine t;
    Machine& m = *t.machine;
    m.graphics.setGraphicsMode();
    m.console.locate(9, 1);
    m.console.printText("See you soon!", LineEnd::newLine);
    m.music.play(tune);
    EXPECT_EQ(t.run([](Machine& machine) { machine.endProgram(); }), 0);
    EXPECT_EQ(t.host.silencedAt, 0);
    EXPECT_EQ(m.music.queued(), 0);
    ASSERT_GE(t.host.finalRows.size(), 9u);
    EXPECT_EQ(t.host.finalRows[8], "See you soon!");
    EXPECT_EQ(m.screen.mode, ScreenMode::text);
    EXPECT_EQ(t.row(9), "");
}

TEST(Machine, RunProgramStopsTheMusicAndRaisesTheHostsAnswer) {
    for (const int answer : {badFileName, fileNotFound, badFileMode, permissionDenied}) {
        SCOPED_TRACE(answer);
        TestMachine t;
        t.machine->errors.install(&test::throwPlatformError, nullptr);
        t.host.startAnswer = answer;
        t.machine->music.play(tune);
        EXPECT_EQ(t.run([](Machine& m) { m.runProgram("MENU.PGM"); }), 100 + answer);
        EXPECT_EQ(t.host.programsAsked, std::vector<std::string>{"MENU.PGM"});
        EXPECT_EQ(t.host.silencedAt, 0) << "the music stops before the start";
        EXPECT_EQ(t.machine->music.queued(), 0);
    }
}

} // namespace
} // namespace ttt3d::machine
