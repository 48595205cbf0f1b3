#include "opponent/RandomSource.h"

#include <gtest/gtest.h>

namespace ttt3d {
namespace {

// The two high words of the double are mixed into bits 8-23; the sign, the exponent and the
// upper mantissa all matter, the lower mantissa does not. Each seeds a new source.
TEST(RandomSource, SeedingMixesTheTwoHighWordsIntoTheMiddleBits) {
    const struct {
        double value;
        std::uint32_t state;
    } cases[] = {
        {12.0, 4204544}, // 0x402800
        {-12.0, 0xC02800},
        {1.0, 0x3FF000},
        {0.1, 0xA62000}, // 0x3FB9 ^ 0x9999
        {12.000000000000002, 4204544},
    };
    for (const auto& c : cases) {
        RandomSource random;
        random.seedRandom(c.value);
        EXPECT_EQ(random.state(), c.state) << c.value;
    }
}

TEST(RandomSource, SeedingKeepsTheLowByteOfTheState) {
    RandomSource random;
    random.seedRandom(12);
    random.nextRandom();
    ASSERT_EQ(random.state(), 10692291u); // low byte 0xC3
    random.seedRandom(12);
    EXPECT_EQ(random.state(), 0x4028C3u);
}

TEST(RandomSource, SeededWithTwelveYieldsTheKnownSequence) {
    struct Step {
        std::uint32_t state;
        float approximately;
    };
    const Step steps[] = {{10692291, 0.6373102f}, {14481018, 0.8631359f}, {3613525, 0.2153829f},
                          {8505540, 0.5069697f},  {4609143, 0.2747263f},  {16465246, 0.9814051f}};
    RandomSource random;
    random.seedRandom(12);
    for (const Step& step : steps) {
        const float value = random.nextRandom();
        EXPECT_EQ(random.state(), step.state);
        EXPECT_EQ(value, static_cast<float>(step.state) / 16777216.0f);
        EXPECT_NEAR(value, step.approximately, 1e-7);
    }
}

TEST(RandomSource, ValuesStayBelowOne) {
    RandomSource random;
    random.seedRandom(12);
    for (int i = 0; i < 100000; ++i) {
        const float value = random.nextRandom();
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
    }
}

} // namespace
} // namespace ttt3d
