/*
 * Runs the title sequence on a machine with virtual time and compares the screens at its five
 * pauses with pictures built separately here. The fixture draws the logo and the title frame on
 * two rigs of their own, and tests combine them by exclusive-or puts to predict a pause's canvas.
 * Other tests run the logo's strings and fills directly, check pause times to the microsecond and
 * read the tunes back from a WAV recording. Recorded pauses exist once show() has run, because the
 * host copies the screen as each pause begins.
 */
#include "ViewRig.h"

#include "support/TempFolder.h"
#include "support/WavReader.h"
#include "view/BoardView.h"
#include "view/Title.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>

namespace ttt3d {
namespace {

using viewtest::gridText;
using viewtest::pixelAt;
using viewtest::ViewRig;

constexpr machine::Micros noteLength = 156'250;
// Fifteen equal notes last 2,343,750 microseconds, so the tune with index k starts at k times this
// when tunes follow one another without a gap.
constexpr machine::Micros tuneLength = 15 * noteLength;

// All four bounds are inclusive: minX 70 with maxX 242 spans 173 columns.
struct Box {
    int minX, maxX, minY, maxY;
    bool holds(int x, int y) const { return x >= minX && x <= maxX && y >= minY && y <= maxY; }
};

// The block cut in SetUp starts at (65, 45), so the logo's first coloured column and row lie 5 and
// 6 pixels inside it. Where a moved copy shows colour follows from those margins.
constexpr Box logoArea{70, 242, 51, 129};

// Counts over full rows, with fromY and toY both included; a comparison that differs adds 1.
int differingPixels(const raster::Canvas& a, const raster::Canvas& b, int fromY = 0,
                    int toY = raster::screenHeight - 1) {
    int count = 0;
    for (int y = fromY; y <= toY; ++y) {
        for (int x = 0; x < raster::screenWidth; ++x) {
            count += raster::pixel(a, x, y) != raster::pixel(b, x, y);
        }
    }
    return count;
}

// Takes the canvas by value, so the caller's picture stays as it was. A put is an exclusive-or:
// repeating one at the same place undoes it, and the order of puts does not matter. The same
// helper therefore both adds copies and takes them back.
raster::Canvas withPuts(raster::Canvas canvas, const raster::Block& block,
                        std::initializer_list<raster::Point> places) {
    for (const raster::Point at : places) {
        raster::putBlock(canvas, at, block);
    }
    return canvas;
}

// The title's screen before the logo: the title line and the board above.
void drawTitleFrame(machine::Machine& machine) {
    // Text rows are 8 pixels high, so row 22 covers y 168 to 175.
    machine.console.locate(22, 12, machine::CursorChange::hide);
    machine.console.printText(" TIC - TAC - TOE", machine::LineEnd::newLine);
    drawBoard(machine.graphics, 5, 37, BoardPaint::painted);
}

class Title : public ::testing::Test {
protected:
    void SetUp() override {
        // The logo is drawn from the pen where the cleared screen leaves it.
        ViewRig logoOnly;
        drawLogo(logoOnly.machine.graphics);
        // Both corners are included, which gives 250 - 65 + 1 = 186 columns and 133 - 45 + 1 = 89
        // rows. The block comes from a screen without the frame, so a put adds nothing but the
        // logo.
        raster::getBlock(logoOnly.machine.screen.canvas, {65, 45}, {250, 133}, *logo);
        ViewRig frameOnly;
        drawTitleFrame(frameOnly.machine);
        *frame = frameOnly.machine.screen.canvas;
    }
    void show() { showTitle(rig.machine, *scratch); }
    const std::vector<viewtest::PauseRecord>& pauses() const { return rig.host.pauses; }

    // GoogleTest builds a new fixture for each test, so drawing and recorded pauses do not carry
    // over from one test to the next.
    ViewRig rig;
    std::unique_ptr<raster::Canvas> frame = std::make_unique<raster::Canvas>();
    std::unique_ptr<raster::Block> logo = std::make_unique<raster::Block>();
    std::unique_ptr<raster::Block> scratch = std::make_unique<raster::Block>();
};

TEST_F(Title, LogoStringsLeaveThePenWhereTheNextOneBegins) {
    constexpr std::array<raster::Point, 9> pens{{
        {70, 127},
        {70, 70},
        {130, 100},
        {190, 71},
        {190, 67},
        {104, 123},
        {71, 69},
        {131, 95},
        {188, 66},
    }};
    for (std::size_t i = 0; i < logoCommands.size(); ++i) {
        // The strings run in order on one machine because each starts from the pen position the
        // previous one left.
        rig.machine.graphics.drawCommands(logoCommands[i]);
        EXPECT_EQ(rig.machine.graphics.pen(), pens[i]) << "after string " << i + 1;
    }
}

TEST_F(Title, EachLogoFillColoursOnlyItsOwnShape) {
    // The outline of each shape bounds its fill.
    constexpr std::array<Box, 6> shapes{{
        {70, 113, 54, 123},  // shadow of the 3
        {70, 103, 70, 127},  // stroke of the 3
        {130, 170, 96, 100}, // dash
        {130, 181, 80, 99},  // shadow of the dash
        {186, 229, 67, 128}, // stroke of the D
        {186, 242, 51, 129}, // shadow of the D
    }};
    // Every outline has to be on the screen before the first fill, since the outlines are what
    // stop the fills.
    for (std::string_view commands : logoCommands) {
        rig.machine.graphics.drawCommands(commands);
    }
    auto filledBy = std::make_unique<std::array<int, raster::screenWidth * raster::screenHeight>>();
    // Holds the index of the fill that coloured each pixel; -1 means none yet, as 0 is a valid
    // index.
    filledBy->fill(-1);
    for (std::size_t i = 0; i < logoFills.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const LogoFill& fill = logoFills[i];
        const raster::Canvas before = rig.machine.screen.canvas;
        rig.machine.graphics.paint(fill.x, fill.y, fill.colour, fill.colour);
        int changed = 0;
        int strays = 0;
        for (int y = 0; y < raster::screenHeight; ++y) {
            for (int x = 0; x < raster::screenWidth; ++x) {
                if (pixelAt(rig.machine.screen, x, y) == raster::pixel(before, x, y)) {
                    continue;
                }
                ++changed;
                int& owner = (*filledBy)[static_cast<std::size_t>(y * raster::screenWidth + x)];
                // The boxes overlap, for example at (80, 100) for the first two, so the box alone
                // would miss a fill running into its neighbour. A pixel that an earlier fill
                // already coloured counts as a stray too.
                strays += !shapes[i].holds(x, y) || owner >= 0;
                owner = static_cast<int>(i);
            }
        }
        EXPECT_GT(changed, 0);
        EXPECT_EQ(strays, 0);
    }
}

TEST_F(Title, LogoCoversExactlyItsAreaOnABlackBackground) {
    drawLogo(rig.machine.graphics);
    // Starts inside out so that the first coloured pixel sets all four bounds. If nothing were
    // drawn, 1000 and -1 would remain and the comparisons below would fail.
    Box covered{1000, -1, 1000, -1};
    int green = 0;
    int red = 0;
    for (int y = 0; y < raster::screenHeight; ++y) {
        for (int x = 0; x < raster::screenWidth; ++x) {
            const int colour = pixelAt(rig.machine.screen, x, y);
            if (colour == 0) {
                continue;
            }
            covered = {std::min(covered.minX, x), std::max(covered.maxX, x),
                       std::min(covered.minY, y), std::max(covered.maxY, y)};
            EXPECT_NE(colour, 3) << "(" << x << ", " << y << ")";
            green += colour == 1;
            red += colour == 2;
        }
    }
    EXPECT_EQ(covered.minX, logoArea.minX);
    EXPECT_EQ(covered.maxX, logoArea.maxX);
    EXPECT_EQ(covered.minY, logoArea.minY);
    EXPECT_EQ(covered.maxY, logoArea.maxY);
    EXPECT_GT(green, 1000);
    EXPECT_GT(red, 1000);
    // Just outside the characters, and in the D's counter, the background shows.
    EXPECT_EQ(pixelAt(rig.machine.screen, 69, 100), 0);
    EXPECT_EQ(pixelAt(rig.machine.screen, 207, 98), 0);
}

TEST_F(Title, FirstPauseShowsLogoTitleLineAndBoard) {
    show();
    ASSERT_EQ(pauses().size(), 5u);
    const machine::ScreenState& first = *pauses()[0].screen;
    // The frame is black under the logo, so an exclusive-or put there gives the same pixels as
    // drawing the logo on it.
    EXPECT_EQ(differingPixels(first.canvas, withPuts(*frame, *logo, {{65, 45}})), 0);
    EXPECT_EQ(gridText(first, 22, 12, 16), " TIC - TAC - TOE");
    EXPECT_FALSE(first.cursorVisible);
    EXPECT_EQ(first.background, 0);
    EXPECT_EQ(first.palette, 0);
    EXPECT_EQ(scratch->width, 186);
    EXPECT_EQ(scratch->height, 89);
    viewtest::expectMatchesGolden(first, "title-logo");
}

TEST_F(Title, CopiesComeAndGoByExclusiveOr) {
    show();
    ASSERT_EQ(pauses().size(), 5u);
    const machine::ScreenState& pass1Screen = *pauses()[1].screen;
    const machine::ScreenState& pass2Screen = *pauses()[2].screen;
    const machine::ScreenState& pass3Screen = *pauses()[3].screen;
    const raster::Canvas& pass1 = pass1Screen.canvas;
    const raster::Canvas& pass2 = pass2Screen.canvas;
    const raster::Canvas& pass3 = pass3Screen.canvas;
    // Each pass pauses with its three puts made; taking them back shows the screen the pass
    // began on.
    const auto before = [&](const raster::Canvas& pass) {
        // Names the three places a pass uses, each 15 pixels right of and 15 above the last.
        return withPuts(pass, *logo, {{65, 65}, {80, 50}, {95, 35}});
    };
    const raster::Canvas oneCopy = withPuts(*frame, *logo, {{65, 65}});

    // The put after the first pause took the whole logo away.
    EXPECT_EQ(differingPixels(before(pass1), *frame), 0);
    // Pass 1 left the lowest copy, pass 2 removed it, pass 3 left it again.
    EXPECT_EQ(differingPixels(before(pass2), oneCopy), 0);
    EXPECT_EQ(differingPixels(before(pass3), *frame), 0);
    // Pass 3 pauses with three copies showing, so taking back the upper two must leave the lowest.
    EXPECT_EQ(differingPixels(withPuts(pass3, *logo, {{95, 35}, {80, 50}}), oneCopy), 0);
    // Pass 2's pause shows the two upper copies alone.
    EXPECT_EQ(differingPixels(pass2, withPuts(*frame, *logo, {{80, 50}, {95, 35}})), 0);

    // With every copy on the screen the board (y up to 37) and the title line (y from 168)
    // are untouched.
    for (const machine::ScreenState* pass : {&pass1Screen, &pass2Screen, &pass3Screen}) {
        // The highest copy is put at y 35 and its colour starts 6 rows down, at 41, below the
        // board. The lowest is put at y 65 and its colour ends at 65 + (129 - 45) = 149, above the
        // title line.
        EXPECT_EQ(differingPixels(pass->canvas, *frame, 0, 37), 0);
        EXPECT_EQ(differingPixels(pass->canvas, *frame, 168, raster::screenHeight - 1), 0);
        EXPECT_EQ(gridText(*pass, 22, 12, 16), " TIC - TAC - TOE");
    }
}

TEST_F(Title, EndsOnTheWelcomeScreenScrolledUpOneRow) {
    show();
    ASSERT_EQ(pauses().size(), 5u);
    const machine::ScreenState& welcome = *pauses()[4].screen;
    EXPECT_EQ(gridText(welcome, 11, 7, 24), "WELCOM TO 3V IVU-ZAV-AZE");
    EXPECT_EQ(gridText(welcome, 12, 1, machine::gridColumns),
              std::string(machine::gridColumns, ' '));
    // From column 3, 38 characters end at column 40; a longer line would make gridText read on
    // into the next row.
    ASSERT_LE(creditLine.size(), 38u);
    EXPECT_EQ(gridText(welcome, 23, 3, static_cast<int>(creditLine.size())), creditLine);
    EXPECT_EQ(gridText(welcome, 24, 1, machine::gridColumns),
              std::string(machine::gridColumns, ' '));
    EXPECT_FALSE(welcome.cursorVisible);
    // Nothing but the two lines of text is left on the screen.
    for (int y = 0; y < raster::screenHeight; ++y) {
        // Row 11 covers y 80 to 87 and row 23 covers y 176 to 183.
        const bool textRow = (y >= 80 && y < 88) || (y >= 176 && y < 184);
        for (int x = 0; x < raster::screenWidth && !textRow; ++x) {
            // ASSERT stops at the first stray pixel instead of reporting thousands.
            ASSERT_EQ(pixelAt(welcome, x, y), 0) << "(" << x << ", " << y << ")";
        }
    }

    EXPECT_EQ(rig.machine.graphics.pen(), (raster::Point{160, 100}));
    EXPECT_EQ(rig.machine.screen.background, 0);
    EXPECT_EQ(rig.machine.screen.palette, 0);
    // The title returns before its last tune is over. At a pause count of 1000 it ends at 13.59375
    // s, while six tunes last 14.0625 s, leaving three notes to play.
    EXPECT_GT(rig.machine.music.queued(), 0);
}

TEST_F(Title, KeepsPaceWithTheMusicOrItsPauses) {
    // Times are in microseconds from the start of the run; end is when showTitle returns, after
    // the fifth pause.
    struct Case {
        machine::Micros pauseCount;
        std::array<machine::Micros, 5> pauseStarts;
        machine::Micros end;
    };
    // At the usual pace the music sets the pace: the second tune is queued once eleven notes
    // of the first have played, and each further one a tune later. With long pause counts the
    // pauses outlast the music and only the last tune waits.
    const std::array<Case, 2> cases{{
        {1000,
         {0, 11 * noteLength, 11 * noteLength + tuneLength, 11 * noteLength + 2 * tuneLength,
          11 * noteLength + 4 * tuneLength},
         11 * noteLength + 4 * tuneLength + 2'500'000},
        {10'000,
         {0, 8'000'000, 15'000'000, 22'000'000, 29'000'000 + 11 * noteLength},
         29'000'000 + 11 * noteLength + 25'000'000},
    }};
    // With a count of 1000 the second pause starts at 11 * 156,250 = 1,718,750, held back by the
    // music. With 10,000 the first pause alone lasts 8,000,000, longer than a tune, so the second
    // starts right after it. Two tunes are queued before the fifth pause, which is why the music
    // still adds eleven notes there.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pauseCount);
        ViewRig run;
        run.machine.setPauseCount(c.pauseCount);
        showTitle(run.machine, *scratch);

        ASSERT_EQ(run.host.pauses.size(), c.pauseStarts.size());
        for (std::size_t i = 0; i < c.pauseStarts.size(); ++i) {
            EXPECT_EQ(run.host.pauses[i].at, c.pauseStarts[i]) << "pause " << i + 1;
        }
        EXPECT_EQ(run.host.now(), c.end);
        ASSERT_EQ(run.host.sounds.size(), 90u);
        // Six tunes of fifteen notes make the 90 sounds; the first and last note of each show that
        // the tunes stay in step.
        for (std::size_t tune = 0; tune < 6; ++tune) {
            EXPECT_EQ(run.host.sounds[15 * tune].hertz, 523);
            EXPECT_EQ(run.host.sounds[15 * tune + 14].hertz, 1047);
        }
    }
}

TEST_F(Title, ItsRecordingHoldsTheTuneSixTimes) {
    constexpr std::array<double, 15> tuneHertz{523, 587, 659, 699, 784, 880, 988, 699,
                                               659, 587, 523, 988, 880, 587, 1047};
    const test::TempFolder folder("title");
    const std::string path = folder.file("title.wav");
    std::string error;
    ASSERT_TRUE(rig.outputs.open(frontend::OutputOptions{"", "", path, ""}, error)) << error;
    showTitle(rig.machine, *scratch);
    // Notes are still queued when showTitle returns, so the recording is closed at the end of the
    // queue and not at the current time.
    rig.outputs.finish(rig.machine.music.endOfQueue());

    test::WavData wav;
    ASSERT_TRUE(test::readWav(path, wav));
    std::vector<test::ToneSpan> tones;
    for (const test::ToneSpan& span : test::findTones(wav)) {
        // Drops the silent spans between notes, leaving one entry per note.
        if (span.hertz > 0) {
            tones.push_back(span);
        }
    }
    ASSERT_EQ(tones.size(), 90u);
    for (std::size_t i = 0; i < tones.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(tones[i].hertz, tuneHertz[i % 15], tuneHertz[i % 15] * 0.01);
        // A note sounds for seven eighths of its time, about 0.1367 s, and the rest is silence.
        EXPECT_NEAR(tones[i].length, 0.15625 * 7 / 8, 0.002);
        // The six tunes follow one another without a gap.
        EXPECT_NEAR(tones[i].start, static_cast<double>(i) * 0.15625, 0.002);
    }
}

} // namespace
} // namespace ttt3d
