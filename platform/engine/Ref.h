// platform/engine/Ref.h
#pragma once

// The engine's reference-counted object. A new object holds one reference, owned by whoever
// created it; `autorelease` hands that reference to the frame's pool, which releases it when
// the pool is drained at the end of the frame. The last `release` deletes the object.
// Any Ref can be a scheduler target: `update` is what a per-frame schedule calls.

#include <memory>
#include <utility>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned int getReferenceCount() const { return referenceCount; }

    // Called every frame once the object is scheduled for updates (see Scheduler).
    virtual void update(float dt);

protected:
    Ref() = default;

private:
    unsigned int referenceCount = 1;
};

// Hooks for boost::intrusive_ptr, so framework containers can hold engine objects directly.
inline void intrusive_ptr_add_ref(Ref* object) { object->retain(); }
inline void intrusive_ptr_release(Ref* object) { object->release(); }

// The `create` idiom for a class that makes its objects itself: takes a new object, runs
// `initialise(*object)` and returns the object autoreleased, or null (and nothing leaked)
// when that refuses.
template <class T, class Initialise>
T* autoreleaseInitialised(T* object, Initialise initialise)
{
    std::unique_ptr<T> owned(object);
    if (!initialise(*owned)) {
        return nullptr;
    }
    owned->autorelease();
    return owned.release();
}

// The same with `init(args...)` for a class anyone may construct.
template <class T, class... Args>
T* createAutoreleased(Args&&... args)
{
    return autoreleaseInitialised(new T(), [&](T& object) { return object.init(std::forward<Args>(args)...); });
}

} // namespace engine
