// framework/ParkMillerGenerator.h
#pragma once

// One Park-Miller minimal standard generator (multiplier 16807, modulus 2^31 - 1) with its own
// state. PM_PRNG is the process-wide one that both devices share for textured strokes and word
// choice; a part that needs the same sequence from a seed of its own (the tile rack's shuffle)
// holds one of these instead, so its draws never move the shared sequence. Both give the same
// numbers from the same seed, including the single-precision steps of `nextIntRange`.

#include <cstdint>

class ParkMillerGenerator {
public:
    // A seed of 0 is replaced by 1.
    void seed(std::uint32_t value) { state = (value == 0) ? 1 : value; }
    // Advances the state and returns it.
    std::uint32_t next();
    // The next value scaled to (0, 1].
    float nextFloat();
    // An integer from min to max, both included. A result below 0 gives 0 and one above
    // 4294967295 gives 4294967295, as the devices' float-to-unsigned conversion does.
    std::uint32_t nextIntRange(float min, float max);

private:
    // Unseeded it gives 0 for ever, as the shared generator did before its first seeding.
    std::uint32_t state = 0;
};
