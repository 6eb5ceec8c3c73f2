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

void Clock::setSource(Source replacement)
{
    source() = std::move(replacement);
}

} // namespace engine
