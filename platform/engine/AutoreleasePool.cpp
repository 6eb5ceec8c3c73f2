/*
 * Collects raw pointers without retaining them and releases once per entry on drain.
 */
#include "platform/engine/AutoreleasePool.h"

#include "platform/engine/Ref.h"

#include <algorithm>

namespace engine {

AutoreleasePool& AutoreleasePool::shared()
{
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::addObject(Ref* object)
{
    objects.push_back(object);
}

bool AutoreleasePool::contains(const Ref* object) const
{
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

void AutoreleasePool::drain()
{
    std::vector<Ref*> draining;
    // Swapped out first because a release may run a destructor that autoreleases more, and growing
    // the vector being looped over would invalidate the loop.
    draining.swap(objects);
    for (Ref* object : draining) {
        object->release();
    }
}

} // namespace engine
