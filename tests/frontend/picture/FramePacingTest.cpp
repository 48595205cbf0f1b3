// At most one frame each frame interval, the first at once.
#include "frontend/picture/FramePacing.h"

#include <gtest/gtest.h>

namespace ttt3d::frontend {
namespace {

TEST(FramePacing, AFrameIntervalAfterTheLastFrameAndAtOnceWhenAsked) {
    FramePacing pacing;
    EXPECT_TRUE(pacing.allows(0)); // nothing shown yet
    pacing.presented(1'000'000);
    EXPECT_FALSE(pacing.allows(1'000'000));
    EXPECT_FALSE(pacing.allows(1'000'000 + frameInterval - 1));
    EXPECT_TRUE(pacing.allows(1'000'000 + frameInterval));
    EXPECT_EQ(pacing.nextAllowed(), 1'000'000 + frameInterval);
    pacing.allowAtOnce();
    EXPECT_TRUE(pacing.allows(0));
    EXPECT_LE(pacing.nextAllowed(), 0);
    // Sixty frames a second at most.
    EXPECT_EQ(1'000'000 / frameInterval, 59);
    EXPECT_GT(1'000'000 / (frameInterval - 1), 59);
}

} // namespace
} // namespace ttt3d::frontend
