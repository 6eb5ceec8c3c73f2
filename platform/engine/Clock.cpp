/*
 * Reads microseconds from a replaceable function, or from the steady clock while none is set, and
 * splits or subtracts the readings.
 */
#include "platform/engine/Clock.h"

#include <chrono>
#include <utility>

namespace engine {

Clock::Source& Clock::source()
{
    static Source current;
    return current;
}

std::int64_t Clock::nowMicroseconds()
{
    if (const Source& s = source()) {
        return s();
    }
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

TimeValue Clock::now()
{
    const std::int64_t micros = nowMicroseconds();
    TimeValue value;
    value.seconds = micros / 1000000;
    value.microseconds = micros % 1000000;
    // Integer division truncates toward zero, so a negative reading has to borrow a second: -1
    // splits into 0 and -1, which becomes -1 seconds and 999999 microseconds.
    if (value.microseconds < 0) {
        value.microseconds += 1000000;
        value.seconds -= 1;
    }
    return value;
}

double Clock::millisecondsBetween(const TimeValue& earlier, const TimeValue& later)
{
    return (later.totalMicroseconds() - earlier.totalMicroseconds()) / 1000.0;
}

void Clock::setSource(Source replacement)
{
    source() = std::move(replacement);
}

} // namespace engine
