// platform/engine/RefPtr.h
#pragma once

// An owning handle to a Ref: holds one retain for as long as it points at the object.
// Engine containers are vectors of these; copying retains, destruction releases.

#include <cstddef>
#include <utility>

namespace engine {

template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : pointer(object) { retainPointer(); }
    RefPtr(const RefPtr& other) : pointer(other.pointer) { retainPointer(); }
    RefPtr(RefPtr&& other) noexcept : pointer(other.pointer) { other.pointer = nullptr; }
    template <class U>
    RefPtr(const RefPtr<U>& other) : pointer(other.get()) { retainPointer(); }
    ~RefPtr() { releasePointer(); }

    RefPtr& operator=(RefPtr other) noexcept
    {
        std::swap(pointer, other.pointer);
        return *this;
    }

    // Takes over a reference the caller holds (a new object's own), without retaining again.
    static RefPtr adopt(T* object)
    {
        RefPtr handle;
        handle.pointer = object;
        return handle;
    }

    T* get() const { return pointer; }
    T* operator->() const { return pointer; }
    T& operator*() const { return *pointer; }
    explicit operator bool() const { return pointer != nullptr; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& other) noexcept { std::swap(pointer, other.pointer); }

    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.pointer == b.pointer; }
    friend bool operator!=(const RefPtr& a, const RefPtr& b) { return a.pointer != b.pointer; }

private:
    void retainPointer()
    {
        if (pointer) {
            pointer->retain();
        }
    }
    void releasePointer()
    {
        if (pointer) {
            pointer->release();
        }
    }

    T* pointer = nullptr;
};

// A new object held by a handle alone: nothing is left in the autorelease pool.
template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args)
{
    return RefPtr<T>::adopt(new T(std::forward<Args>(args)...));
}

} // namespace engine
