#include "framework/ParkMillerGenerator.h"

#include <cmath>

std::uint32_t ParkMillerGenerator::next()
{
    // 16807 * state mod (2^31 - 1) without division: split the product at bit 31 and fold the
    // high part back in, since 2^31 == 1 modulo the modulus.
    const std::uint32_t lo = 16807u * (state & 0xFFFFu);
    const std::uint32_t hi = 16807u * (state >> 16);
    std::uint32_t x = lo + (hi >> 15) + ((hi & 0x7FFFu) << 16);
    if (x & 0x80000000u) {
        x -= 0x7FFFFFFFu;
    }
    state = x;
    return x;
}

float ParkMillerGenerator::nextFloat()
{
    return static_cast<float>(static_cast<double>(next()) / 2147483647.0);
}

std::uint32_t ParkMillerGenerator::nextIntRange(float min, float max)
{
    // Every step stays in single precision, in this order, on every device.
    const float margin = 0.4999f;
    const float low = min - margin;
    const float width = (max + margin) - low;
    const float r = nextFloat();
    const float product = width * r;
    const float v = low + product;
    const double rounded = std::round(static_cast<double>(v));
    if (!(rounded > 0.0)) {
        return 0;
    }
    if (rounded >= 4294967295.0) {
        return 4294967295u;
    }
    return static_cast<std::uint32_t>(rounded);
}
