// The player's requests reach the machine oldest first; a flood of them is cut at the room.
#include "frontend/keys/RequestQueue.h"

#include <gtest/gtest.h>

namespace ttt3d::frontend {
namespace {

TEST(RequestQueue, OldestFirstAndWhatTheRoomCannotHoldIsDropped) {
    RequestQueue requests;
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(requests.take(), machine::Request::none);
    EXPECT_TRUE(requests.push(machine::Request::skipAhead));
    EXPECT_TRUE(requests.push(machine::Request::quit));
    EXPECT_TRUE(requests.push(machine::Request::skipAhead));
    EXPECT_TRUE(requests.push(machine::Request::skipAhead));
    EXPECT_FALSE(requests.push(machine::Request::quit));
    const machine::Request expected[] = {machine::Request::skipAhead, machine::Request::quit,
                                         machine::Request::skipAhead, machine::Request::skipAhead,
                                         machine::Request::none};
    for (const machine::Request request : expected) {
        EXPECT_EQ(requests.take(), request);
    }
    EXPECT_TRUE(requests.empty());
    // Room again once taken.
    EXPECT_TRUE(requests.push(machine::Request::quit));
    EXPECT_EQ(requests.take(), machine::Request::quit);
}

} // namespace
} // namespace ttt3d::frontend
