// The tones held until the sound device opens: what reaches the device, and when.
#include "frontend/ToneHold.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ttt3d::frontend {
namespace {

// One call on a ToneHold, which device() runs in list order. A tone reads all three numbers and a
// silence only start; the other kinds read none, so a case can write just {Step::hold}.
struct Step {
    enum Kind { hold, tone, silence, opened, failed, cleared } kind;
    machine::Micros start = 0; // of the tone; `from` of a silence
    machine::Micros length = 0;
    int hertz = 0;
};

// Gives hertz@start+length, the form of the expected lists: 440 Hz from 0 cut to a length of 50
// reads "440@0+50", so a shortened tone shows up in the comparison.
std::string shown(const ToneHold::Tone& tone) {
    return std::to_string(tone.hertz) + "@" + std::to_string(tone.start) + "+" +
           std::to_string(tone.length);
}

// The tones that reach the device, in the order it gets them: those not held as they are
// asked for, and those held as the device opens.
std::vector<std::string> device(const std::vector<Step>& steps) {
    ToneHold hold;
    std::vector<std::string> played;
    for (const Step& step : steps) {
        switch (step.kind) {
        case Step::hold:
            hold.hold();
            break;
        case Step::tone:
            // False means the hold did not take the tone and the caller must play it; true means
            // it must not, even when a full hold has dropped it.
            if (!hold.sound(step.start, step.length, step.hertz)) {
                played.push_back(shown({step.start, step.length, step.hertz}));
            }
            break;
        case Step::silence:
            hold.silence(step.start);
            break;
        case Step::opened: {
            // Releasing also ends the hold, so tones after this step go straight on. With no hold
            // on, as after a failed open, the count is 0 and nothing is added.
            const ToneHold::Held held = hold.release();
            for (int i = 0; i < held.count; ++i) {
                played.push_back(shown(held.tones[static_cast<std::size_t>(i)]));
            }
            break;
        }
        case Step::failed:
            hold.drop();
            break;
        case Step::cleared:
            hold.clear();
            break;
        }
    }
    return played;
}

// In the silence case, the cut at 50 falls inside 440 (0 to 100), which keeps a length of 50; 880
// would start at 100, after the cut, and goes. 330 starts at 60 but is asked for after the
// silence, so it stays whole.
TEST(ToneHold, TonesReachTheDeviceInTheirOrderBeforeItOpensAfterAndAcrossAFailure) {
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> played;
    } cases[] = {
        {"without a hold every tone goes straight on",
         {{Step::tone, 0, 100, 440}, {Step::tone, 100, 100, 880}},
         {"440@0+100", "880@100+100"}},
        {"held until the device opens, then in order, and later tones straight on",
         {{Step::hold},
          {Step::tone, 0, 100, 440},
          {Step::tone, 100, 50, 880},
          {Step::opened},
          {Step::tone, 200, 10, 220}},
         {"440@0+100", "880@100+50", "220@200+10"}},
        {"a silence while held stops the tone sounding then and drops those after it",
         {{Step::hold},
          {Step::tone, 0, 100, 440},
          {Step::tone, 100, 100, 880},
          {Step::silence, 50},
          {Step::tone, 60, 10, 330},
          {Step::opened}},
         {"440@0+50", "330@60+10"}},
        {"a silence at a tone's start drops it",
         {{Step::hold}, {Step::tone, 0, 100, 440}, {Step::silence, 0}, {Step::opened}},
         {}},
        {"an open that fails drops what was held and holds no more",
         {{Step::hold},
          {Step::tone, 0, 100, 440},
          {Step::failed},
          {Step::tone, 200, 10, 220},
          {Step::opened}},
         {"220@200+10"}},
        {"a hold opened again after a failure holds afresh",
         {{Step::hold},
          {Step::tone, 0, 100, 440},
          {Step::failed},
          {Step::hold},
          {Step::tone, 200, 10, 220},
          {Step::opened}},
         {"220@200+10"}},
        {"a clear drops what was held and holds on",
         {{Step::hold},
          {Step::tone, 0, 100, 440},
          {Step::cleared},
          {Step::tone, 200, 10, 220},
          {Step::opened}},
         {"220@200+10"}},
        {"a silence without a hold is the device's",
         {{Step::tone, 0, 100, 440}, {Step::silence, 50}},
         {"440@0+100"}},
    };
    // Each case gets a fresh ToneHold inside device(), so no hold or tone carries over to the
    // next.
    for (const auto& c : cases) {
        EXPECT_EQ(device(c.steps), c.played) << c.name;
    }
}

TEST(ToneHold, AFullHoldKeepsTheFirstTonesAndDropsTheRest) {
    ToneHold hold;
    hold.hold();
    // Two tones more than fit; hertz is 100 + i, so a tone's pitch tells which call it came from.
    for (int i = 0; i < ToneHold::capacity + 2; ++i) {
        EXPECT_TRUE(hold.sound(i * 10, 10, 100 + i)) << "a dropped tone goes nowhere else";
    }
    const ToneHold::Held held = hold.release();
    // An assertion that stops the test, as the checks below read the first and last slots.
    ASSERT_EQ(held.count, ToneHold::capacity);
    EXPECT_EQ(held.tones[0].hertz, 100);
    // The last tone kept is i = capacity - 1. Had the two extra tones pushed out the oldest, the
    // first would be 102 and this one 101 + capacity.
    EXPECT_EQ(held.tones[ToneHold::capacity - 1].hertz, 100 + ToneHold::capacity - 1);
    EXPECT_FALSE(hold.holding());
}

} // namespace
} // namespace ttt3d::frontend
