// Comparing the tones found in a recording with those meant, to a millisecond and a percent of
// the pitch.
#pragma once

#include "support/WavReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ttt3d::test {

inline void expectSpans(const std::vector<ToneSpan>& found, const std::vector<ToneSpan>& expected) {
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("span " + std::to_string(i));
        EXPECT_NEAR(found[i].start, expected[i].start, 0.001);
        EXPECT_NEAR(found[i].length, expected[i].length, 0.001);
        if (expected[i].hertz == 0) {
            EXPECT_EQ(found[i].hertz, 0);
        } else {
            EXPECT_NEAR(found[i].hertz, expected[i].hertz, expected[i].hertz * 0.01);
        }
    }
}

} // namespace ttt3d::test
