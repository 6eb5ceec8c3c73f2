/*
 * Pins how a double becomes a 32-bit integer at and beyond the limits, where a plain C++ cast
 * would be undefined.
 */
#include "model/NumberConversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(SaturatingInt32Test, TruncatesTowardZeroAndSaturates)
{
    const double inf = std::numeric_limits<double>::infinity();
    // 2147483647.5 still truncates to the maximum, 1e12 is clamped to it, and NaN gives 0.
    const std::pair<double, int32_t> cases[] = {
        {3.9, 3},
        {-3.9, -3},
        {0.5, 0},
        {2147483646.9, 2147483646},
        {2147483647.5, 2147483647},
        {1e12, 2147483647},
        {inf, 2147483647},
        {-2147483648.0, -2147483647 - 1},
        {-2147483648.9, -2147483647 - 1},
        {-1e300, -2147483647 - 1},
        {-inf, -2147483647 - 1},
        {std::nan(""), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(saturatingInt32(c.first), c.second) << c.first;
    }
}

} // namespace
