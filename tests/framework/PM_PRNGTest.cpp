#include "framework/PM_PRNG.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <vector>

namespace {

TEST(PM_PRNGTest, FirstValuesAfterSeeding)
{
    struct Case {
        std::uint32_t seed;
        std::uint32_t first;
    };
    const Case cases[] = {
        {0, 16807},                // 0 is replaced by 1
        {1, 16807},
        {127773, 2147480811},      // the largest product that needs no reduction
        {127774, 13971},           // the reduction by 2^31 - 1 is taken
        {2147483646, 2147466840},
        {4294967295, 16807},       // seeds above the modulus fold back: 2^32 - 1 acts as 1
        {4294967294, 2147483647},  // ... and 2^32 - 2 lands on the fixed point, as on every device
    };
    for (const Case& c : cases) {
        PM_PRNG::rand31pmc_seedi(c.seed);
        EXPECT_EQ(PM_PRNG::rand31pmc_next(), c.first) << "seed " << c.seed;
    }
    PM_PRNG::rand31pmc_seedi(0);
    PM_PRNG::rand31pmc_next();
    EXPECT_EQ(PM_PRNG::rand31pmc_next(), 282475249u);
}

// The published check of the minimal standard generator.
TEST(PM_PRNGTest, TenThousandthValueFromSeedOne)
{
    PM_PRNG::rand31pmc_seedi(1);
    std::uint32_t value = 0;
    for (int i = 0; i < 10000; ++i) {
        value = PM_PRNG::rand31pmc_next();
    }
    EXPECT_EQ(value, 1043618065u);
}

// The division-free form must agree with 16807 * seed mod (2^31 - 1), which the standard
// library's minstd_rand0 computes by plain modular arithmetic.
TEST(PM_PRNGTest, MatchesModularMinimalStandardForRandomSeeds)
{
    std::mt19937 seeds(20240601);
    for (int s = 0; s < 2000; ++s) {
        const std::uint32_t seed = seeds();
        const std::uint32_t reduced = seed % 2147483647u;
        if (reduced == 0) {
            continue;
        }
        std::minstd_rand0 reference(reduced);
        PM_PRNG::rand31pmc_seedi(seed);
        for (int i = 0; i < 100; ++i) {
            ASSERT_EQ(PM_PRNG::rand31pmc_next(), reference()) << "seed " << seed << " step " << i;
        }
    }
}

TEST(PM_PRNGTest, RanluiContinuesTheSameSequence)
{
    PM_PRNG::rand31pmc_seedi(42);
    std::vector<std::uint32_t> viaNext;
    for (int i = 0; i < 5; ++i) {
        viaNext.push_back(PM_PRNG::rand31pmc_next());
    }
    PM_PRNG::rand31pmc_seedi(42);
    for (std::uint32_t expected : viaNext) {
        EXPECT_EQ(PM_PRNG::rand31pmc_ranlui(), expected);
    }
}

TEST(PM_PRNGTest, RanfStaysWithinZeroExclusiveAndOneInclusive)
{
    PM_PRNG::rand31pmc_seedi(2147483647u); // a fixed point of the step: always the modulus
    EXPECT_EQ(PM_PRNG::rand31pmc_ranf(), 1.0f);

    PM_PRNG::rand31pmc_seedi(7);
    for (int i = 0; i < 100000; ++i) {
        const float r = PM_PRNG::rand31pmc_ranf();
        ASSERT_GT(r, 0.0f);
        ASSERT_LE(r, 1.0f);
    }
}

TEST(PM_PRNGTest, NextIntRangeStaysWithinBoundsAndReachesBoth)
{
    struct Case {
        float min;
        float max;
        std::uint32_t low;
        std::uint32_t high;
    };
    const Case cases[] = {
        {0, 0, 0, 0},
        {1, 6, 1, 6},
        {0, 25, 0, 25},
        {-5, -3, 0, 0}, // below 0 saturates to 0
    };
    for (const Case& c : cases) {
        PM_PRNG::rand31pmc_seedi(99);
        std::set<std::uint32_t> seen;
        for (int i = 0; i < 20000; ++i) {
            const std::uint32_t v = PM_PRNG::rand31pmc_nextIntRange(c.min, c.max);
            ASSERT_GE(v, c.low) << c.min << ".." << c.max;
            ASSERT_LE(v, c.high) << c.min << ".." << c.max;
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), c.high - c.low + 1) << c.min << ".." << c.max;
    }
}

// Values both devices must draw; worked out independently in single-precision arithmetic.
TEST(PM_PRNGTest, NextIntRangeSequenceFromSeedOne)
{
    PM_PRNG::rand31pmc_seedi(1);
    const std::uint32_t expected[] = {1, 1, 5, 3, 4, 2, 1, 5, 5, 6};
    for (std::uint32_t e : expected) {
        EXPECT_EQ(PM_PRNG::rand31pmc_nextIntRange(1, 6), e);
    }
}

// With this seed a fused multiply-add of low + width * r rounds to a different integer, so the
// result shows that the product is rounded to float before the sum, as on every device.
TEST(PM_PRNGTest, NextIntRangeRoundsTheProductBeforeTheSum)
{
    const std::uint32_t seed = 1262989;
    PM_PRNG::rand31pmc_seedi(seed);
    const float r = PM_PRNG::rand31pmc_ranf();
    const float low = 0.0f - 0.4999f;
    const float width = (25.0f + 0.4999f) - low;
    volatile float product = width * r;
    const float separate = low + product;
    const float fused = std::fma(width, r, low);
    ASSERT_NE(std::lround(separate), std::lround(fused)) << "this seed no longer tells the two apart";

    PM_PRNG::rand31pmc_seedi(seed);
    EXPECT_EQ(PM_PRNG::rand31pmc_nextIntRange(0, 25), 22u);
    EXPECT_EQ(std::lround(separate), 22);
}

} // namespace
