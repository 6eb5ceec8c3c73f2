// platform/engine/Clock.h
#pragma once

// The engine's monotonic clock, in microseconds. Frame deltas and the frame-budgeted loops
// read time only from here, so a test can put a hand-driven source in its place and get the
// same results on every run. The default source is the system's steady clock.

#include <cstdint>
#include <functional>

namespace engine {

// A moment split into whole seconds and the microseconds within that second.
struct TimeValue {
    std::int64_t seconds = 0;
    std::int64_t microseconds = 0;

    std::int64_t totalMicroseconds() const { return seconds * 1000000 + microseconds; }
};

class Clock {
public:
    using Source = std::function<std::int64_t()>;

    static TimeValue now();
    // From `earlier` to `later`, in milliseconds (negative when `later` is earlier).
    static double millisecondsBetween(const TimeValue& earlier, const TimeValue& later);

    static std::int64_t nowMicroseconds();
    static double nowMilliseconds() { return nowMicroseconds() / 1000.0; }
    static double nowSeconds() { return nowMicroseconds() / 1e6; }

    // Replaces the source; an empty source restores the steady clock.
    static void setSource(Source source);

private:
    static Source& source();
};

} // namespace engine
