// platform/engine/Ref.h
#pragma once

// The engine's reference-counted object. A new object holds one reference, owned by whoever
// created it; `autorelease` hands that reference to the frame's pool, which releases it when
// the pool is drained at the end of the frame. The last `release` deletes the object.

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

protected:
    Ref() = default;

private:
    unsigned int referenceCount = 1;
};

} // namespace engine
