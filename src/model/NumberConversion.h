// model/NumberConversion.h
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Whole numbers from host JSON arrive as doubles of any size. They become 32-bit integers by
// truncation toward zero, saturated at the type's limits; NaN gives 0. No value is undefined
// behaviour.
inline int32_t saturatingInt32(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= double(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value <= double(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    return int32_t(value);
}

// A 32-bit sum computed in 64 bits and saturated: a streak or a counter never wraps.
inline int32_t saturatingAdd(int32_t a, int32_t b)
{
    const int64_t sum = int64_t(a) + int64_t(b);
    if (sum > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (sum < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return int32_t(sum);
}
