/*
 * Forwards each static call to one shared ParkMillerGenerator, so a draw through any of them moves
 * the sequence for all the other callers.
 */
#include "framework/PM_PRNG.h"

ParkMillerGenerator PM_PRNG::shared;

void PM_PRNG::rand31pmc_seedi(std::uint32_t newSeed)
{
    shared.seed(newSeed);
}

std::uint32_t PM_PRNG::rand31pmc_next()
{
    return shared.next();
}

std::uint32_t PM_PRNG::rand31pmc_ranlui()
{
    return shared.next();
}

float PM_PRNG::rand31pmc_ranf()
{
    return shared.nextFloat();
}

std::uint32_t PM_PRNG::rand31pmc_nextIntRange(float min, float max)
{
    return shared.nextIntRange(min, max);
}
