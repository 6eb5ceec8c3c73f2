/*
 * Checks and stores an animation's frames and timing; refused arguments leave the object's fields
 * as they were.
 */
#include "platform/engine/Animation.h"

#include <algorithm>

namespace engine {

Animation* Animation::create(const std::vector<Ref*>& list, float delay, unsigned int loopCount)
{
    return createAutoreleased<Animation>(list, delay, loopCount);
}

bool Animation::init(const std::vector<Ref*>& list, float delay, unsigned int loopCount)
{
    // Written as !(delay >= 0) so that a NaN delay is refused along with negative ones.
    if (list.empty() || std::find(list.begin(), list.end(), nullptr) != list.end() || !(delay >= 0) ||
        loopCount == 0) {
        return false;
    }
    frames.assign(list.begin(), list.end());
    delayPerUnit = delay;
    loops = loopCount;
    return true;
}

} // namespace engine
