/*
 * Implements reference counting, with deletion when the count reaches zero and a deferred release
 * through the shared pool.
 */
#include "platform/engine/Ref.h"

#include "platform/engine/AutoreleasePool.h"

#include <cassert>

namespace engine {

Ref::~Ref() = default;

void Ref::retain()
{
    assert(referenceCount > 0);
    ++referenceCount;
}

void Ref::release()
{
    assert(referenceCount > 0);
    // After the last release the object must not be touched.
    if (--referenceCount == 0) {
        delete this;
    }
}

Ref* Ref::autorelease()
{
    AutoreleasePool::shared().addObject(this);
    return this;
}

void Ref::update(float) {}

} // namespace engine
