// framework/PM_PRNG.h
#pragma once

// The core's shared deterministic generator: the Park-Miller minimal standard generator
// (multiplier 16807, modulus 2^31 - 1) in its division-free 32-bit form. Both players' devices
// and every replay draw the same numbers from the same seed, so the arithmetic here, including
// the single-precision steps of `rand31pmc_nextIntRange`, must never change (the core is built
// without fused multiply-add for this reason).
//
// There is one process-wide, unguarded state: use it from the engine's thread only. Seeding
// restarts the sequence for every user. A part that needs a sequence of its own holds a
// ParkMillerGenerator, the same algorithm with its own state.

#include "framework/ParkMillerGenerator.h"

#include <cstdint>

class PM_PRNG {
public:
    // A seed of 0 is replaced by 1.
    static void rand31pmc_seedi(std::uint32_t seed);
    // Advances the state and returns it.
    static std::uint32_t rand31pmc_next();
    static std::uint32_t rand31pmc_ranlui();
    // The next value scaled to (0, 1].
    static float rand31pmc_ranf();
    // An integer from min to max, both included. A result below 0 gives 0 and one above
    // 4294967295 gives 4294967295, as the devices' float-to-unsigned conversion does.
    static std::uint32_t rand31pmc_nextIntRange(float min, float max);

private:
    static ParkMillerGenerator shared;
};
