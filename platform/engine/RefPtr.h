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

} // namespace engine
