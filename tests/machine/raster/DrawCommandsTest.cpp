// Drawing command strings, and the title logo they and the fills draw.
#include "RasterTestSupport.h"

#include "machine/raster/Raster.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string_view>
#include <vector>

namespace ttt3d::raster {
namespace {

using test::changedExtent;
using test::Extent;

class DrawCommands : public test::CanvasFixture {};

struct Stroke {
    Point from;
    Point step;
    int length;
};

struct CommandCase {
    std::string_view text;
    Point penAfter;
    std::vector<Stroke> strokes; // drawn in colour 3 from the pen at (160, 100)
};

void PrintTo(const CommandCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

// GoogleTest needs a fixture class of its own for each parameter type.
class DrawCommandsTest : public test::CanvasFixture,
                         public ::testing::WithParamInterface<CommandCase> {};

TEST_P(DrawCommandsTest, DrawsItsStrokesAndLeavesThePen) {
    const CommandCase& c = GetParam();
    auto expected = std::make_unique<Canvas>();
    for (const Stroke& s : c.strokes) {
        for (int i = 0; i <= s.length; ++i) {
            setPixel(*expected, s.from.x + i * s.step.x, s.from.y + i * s.step.y, 3);
        }
    }
    ASSERT_EQ(drawCommands(canvas, c.text), DrawStatus::done);
    EXPECT_EQ(canvas.pen, c.penAfter);
    EXPECT_EQ(canvas.pixels, expected->pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, DrawCommandsTest,
    ::testing::Values(
        CommandCase{"u5", {160, 95}, {{{160, 100}, {0, -1}, 5}}},
        CommandCase{"D5", {160, 105}, {{{160, 100}, {0, 1}, 5}}},
        CommandCase{"l7", {153, 100}, {{{160, 100}, {-1, 0}, 7}}},
        CommandCase{"R7", {167, 100}, {{{160, 100}, {1, 0}, 7}}},
        CommandCase{"e4", {164, 96}, {{{160, 100}, {1, -1}, 4}}},
        CommandCase{"F4", {164, 104}, {{{160, 100}, {1, 1}, 4}}},
        CommandCase{"g4", {156, 104}, {{{160, 100}, {-1, 1}, 4}}},
        CommandCase{"H4", {156, 96}, {{{160, 100}, {-1, -1}, 4}}},
        CommandCase{"u0", {160, 100}, {{{160, 100}, {0, 0}, 0}}}, CommandCase{"bu5", {160, 95}, {}},
        CommandCase{"Bf3", {163, 103}, {}},
        CommandCase{"nu5", {160, 100}, {{{160, 100}, {0, -1}, 5}}},
        CommandCase{"NG3", {160, 100}, {{{160, 100}, {-1, 1}, 3}}},
        CommandCase{"bnr9", {160, 100}, {}},
        CommandCase{"nu5 ; r3;;bd2 l3",
                    {160, 102},
                    {{{160, 100}, {0, -1}, 5}, {{160, 100}, {1, 0}, 3}, {{163, 102}, {-1, 0}, 3}}},
        CommandCase{"u00012", {160, 88}, {{{160, 100}, {0, -1}, 12}}},
        CommandCase{"c3r2", {162, 100}, {{{160, 100}, {1, 0}, 2}}}, CommandCase{"", {160, 100}, {}},
        CommandCase{" ;; ", {160, 100}, {}},
        // Off the screen: only what falls on it is drawn, and the pen goes all the way.
        CommandCase{"u32767", {160, 100 - 32767}, {{{160, 100}, {0, -1}, 100}}},
        CommandCase{"br200f150", {510, 250}, {}},
        CommandCase{
            "bl200e150d150", {110, 100}, {{{-40, 100}, {1, -1}, 150}, {{110, -50}, {0, 1}, 150}}}));

TEST_F(DrawCommands, ColourHoldsForLaterStrings) {
    ASSERT_EQ(drawCommands(canvas, "C1r4"), DrawStatus::done);
    EXPECT_EQ(canvas.drawColour, 1);
    ASSERT_EQ(drawCommands(canvas, "d4"), DrawStatus::done);
    EXPECT_EQ(pixel(canvas, 162, 100), 1);
    EXPECT_EQ(pixel(canvas, 164, 104), 1);

    ASSERT_EQ(drawCommands(canvas, "c2l4c0u2"), DrawStatus::done);
    EXPECT_EQ(pixel(canvas, 161, 104), 2);
    EXPECT_EQ(pixel(canvas, 160, 104), 0);
    EXPECT_EQ(canvas.drawColour, 0);
}

class DrawCommandsRefusalTest : public ::testing::TestWithParam<std::string_view> {};

// The string is judged whole before the first stroke: a fault at its end leaves no trace.
TEST_P(DrawCommandsRefusalTest, IsRefusedWithNothingDrawn) {
    auto canvas = std::make_unique<Canvas>();
    canvas->drawColour = 2;
    canvas->pen = {50, 60};
    const Plane before = canvas->pixels;
    EXPECT_EQ(drawCommands(*canvas, GetParam()), DrawStatus::badString);
    EXPECT_EQ(canvas->pixels, before);
    EXPECT_EQ(canvas->pen, (Point{50, 60}));
    EXPECT_EQ(canvas->drawColour, 2);
}

INSTANTIATE_TEST_SUITE_P(Refused, DrawCommandsRefusalTest,
                         ::testing::Values("x10", "u", "c9", "bq", "u99999", "u32768", "c", "b",
                                           "n", "bc1", "c-1", "r10u5x", "c1r5c4", "r10 u5 b"));

// --- The title logo ----------------------------------------------------------------------

struct TitleString {
    std::string_view text;
    Point penAfter;
};

constexpr TitleString titleStrings[] = {
    {"c1bl90bu30r30f3d20g3f3d25g3l30", {70, 127}},
    {"u5r24e3u21l25u5r25u20l27u3", {70, 70}},
    {"br60bd30r40u4l40d4", {130, 100}},
    {"bu4br60nu25d28r30e4u45h4l30", {190, 71}},
    {"bu4r32f7d47g7l36u61r4", {190, 67}},
    {"c2bl120bd2e15r25f3d32g3f3d19g9", {104, 123}},
    {"u24h3e3u20h4l29", {71, 69}},
    {"br59bd26e15r36d9g10u4l40", {131, 95}},
    {"bu29br55e15r34f7d60g11l8e7u49h7l35", {188, 66}},
};

void drawOutlines(Canvas& canvas) {
    for (const TitleString& s : titleStrings) {
        ASSERT_EQ(drawCommands(canvas, s.text), DrawStatus::done) << s.text;
    }
}

TEST_F(DrawCommands, EachStringLeavesThePenWhereTheNextBegins) {
    for (const TitleString& s : titleStrings) {
        ASSERT_EQ(drawCommands(canvas, s.text), DrawStatus::done) << s.text;
        EXPECT_EQ(canvas.pen, s.penAfter) << s.text;
    }
    EXPECT_EQ(canvas.drawColour, 2);
}

// Each fill's border is its own colour, so a single gap in an outline would let it flood
// the whole screen; each must stay within its own shape.
TEST_F(DrawCommands, EachFillStaysInsideItsOutline) {
    drawOutlines(canvas);
    struct Fill {
        Point seed;
        int colour;
        Extent reach;
    };
    const Fill fills[] = {
        {{110, 100}, 2, {72, 55, 112, 121}}, // shadow of the 3
        {{100, 110}, 1, {71, 71, 102, 126}}, // stroke of the 3
        {{150, 99}, 1, {131, 97, 169, 99}},  // dash
        {{150, 82}, 2, {132, 81, 180, 97}},  // shadow of the dash
        {{187, 82}, 1, {187, 68, 228, 127}}, // stroke of the D
        {{230, 70}, 2, {188, 52, 241, 128}}, // shadow of the D
    };
    auto before = std::make_unique<Canvas>();
    for (const Fill& f : fills) {
        *before = canvas;
        paint(canvas, f.seed, f.colour, f.colour);
        EXPECT_EQ(changedExtent(*before, canvas), f.reach) << f.seed.x << "," << f.seed.y;
    }

    const auto empty = std::make_unique<Canvas>();
    EXPECT_EQ(changedExtent(*empty, canvas), (Extent{70, 51, 242, 129}));

    struct Sample {
        Point at;
        int colour;
    };
    const Sample samples[] = {
        {{90, 60}, 2},   {{108, 80}, 2}, {{106, 118}, 2},                  // shadow of the 3
        {{85, 71}, 1},   {{80, 95}, 1},  {{85, 125}, 1},  {{100, 110}, 1}, // the 3
        {{85, 82}, 0},   {{85, 110}, 0}, // the open sides of the 3
        {{131, 97}, 1},  {{169, 99}, 1}, // dash
        {{150, 82}, 2},  {{172, 96}, 2}, // shadow of the dash
        {{187, 100}, 1}, {{200, 69}, 1}, {{227, 100}, 1}, {{200, 126}, 1}, // the D
        {{205, 100}, 0}, {{223, 67}, 0},                  // inside the D, beside its shadow
        {{236, 100}, 2}, {{215, 55}, 2}, {{232, 127}, 2}, // shadow of the D
        {{120, 100}, 0}, {{150, 70}, 0}, {{160, 110}, 0}, // between the characters
    };
    for (const Sample& s : samples) {
        EXPECT_EQ(pixel(canvas, s.at.x, s.at.y), s.colour) << s.at.x << "," << s.at.y;
    }
}

} // namespace
} // namespace ttt3d::raster
