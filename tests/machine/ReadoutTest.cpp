// The answer to a readout request: the handler's lines reach the host at once, each ended by
// a line end, and a machine without a handler says nothing.
#include "machine/Readout.h"
#include "support/TestHost.h"

#include <gtest/gtest.h>

#include <string>

namespace ttt3d::machine {
namespace {

void sayTwoLines(void*, Readout& readout) {
    readout.say("Position: empty");
    readout.say("second");
}

// Lines long enough together to pass the room.
void sayTooMuch(void* context, Readout& readout) {
    const std::string line(*static_cast<const std::size_t*>(context), 'x');
    for (int i = 0; i < 3; ++i) {
        readout.say(line);
    }
}

TEST(Readout, TheLinesReachTheHostTogetherAndAnAnswerCutOffStillEndsItsLine) {
    test::TestHost host;
    Readout readout(host);
    readout.answer();
    EXPECT_TRUE(host.readouts.empty()) << "nothing without a handler";
    readout.install(&sayTwoLines, nullptr);
    readout.answer();
    readout.answer();
    EXPECT_EQ(host.readouts,
              (std::vector<std::string>{"Position: empty\nsecond\n", "Position: empty\nsecond\n"}));

    std::size_t length = readoutRoom / 2;
    readout.install(&sayTooMuch, &length);
    readout.answer();
    const std::string& cut = host.readouts.back();
    EXPECT_EQ(cut.size(), readoutRoom);
    EXPECT_EQ(cut,
              std::string(length, 'x') + "\n" + std::string(readoutRoom - length - 2, 'x') + "\n");
}

} // namespace
} // namespace ttt3d::machine
