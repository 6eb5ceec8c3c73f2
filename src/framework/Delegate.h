// framework/Delegate.h
#pragma once

// Delegates: one bound call target, a small copyable value. A delegate binds an object and a
// member function of its class (virtual calls reach the dynamic class), or a plain function.
// It never owns the object. Delegates compare by value and are ordered by the object's
// address, then by the bytes that identify the function, so signals call them in that order.

#include <cstddef>
#include <cstring>
#include <functional>
#include <type_traits>

namespace delegate_detail {

// A member function pointer is at most two words on the ABIs the game ships on.
constexpr std::size_t kFunctionBytes = 2 * sizeof(void*);

struct Target {
    const void* object = nullptr;
    unsigned char function[kFunctionBytes] = {};
    // Keeps a free function and a member function with the same bytes apart.
    enum Kind : unsigned char { Empty, Free, Member } kind = Empty;

    template <typename F>
    void setFunction(F f, Kind functionKind)
    {
        static_assert(sizeof(F) <= kFunctionBytes, "function pointer too large for a delegate");
        std::memset(function, 0, sizeof function);
        std::memcpy(function, &f, sizeof f);
        kind = functionKind;
    }

    template <typename F>
    F getFunction() const
    {
        F f;
        std::memcpy(&f, function, sizeof f);
        return f;
    }

    int compare(const Target& other) const
    {
        if (object != other.object) {
            return std::less<const void*>()(object, other.object) ? -1 : 1;
        }
        if (int bytes = std::memcmp(function, other.function, sizeof function)) {
            return bytes;
        }
        return static_cast<int>(kind) - static_cast<int>(other.kind);
    }
};

} // namespace delegate_detail

template <typename R>
class Delegate0 {
public:
    using Function = R (*)();

    Delegate0() = default;
    Delegate0(std::nullptr_t) {}
    Delegate0(Function function) { *this = function; }
    template <class T>
    Delegate0(T* object, R (T::*method)()) { Bind(object, method); }

    template <class T>
    void Bind(T* object, R (T::*method)())
    {
        using Method = R (T::*)();
        target.object = object;
        target.setFunction(method, delegate_detail::Target::Member);
        invoker = [](const delegate_detail::Target& t) -> R {
            T* self = static_cast<T*>(const_cast<void*>(t.object));
            return (self->*t.getFunction<Method>())();
        };
    }

    Delegate0& operator=(Function function)
    {
        target = delegate_detail::Target();
        invoker = nullptr;
        if (function) {
            target.setFunction(function, delegate_detail::Target::Free);
            invoker = [](const delegate_detail::Target& t) -> R { return t.getFunction<Function>()(); };
        }
        return *this;
    }
    Delegate0& operator=(std::nullptr_t) { return *this = Function(nullptr); }

    bool empty() const { return invoker == nullptr; }
    R operator()() const { return invoker(target); }

    bool operator==(const Delegate0& other) const { return target.compare(other.target) == 0; }
    bool operator!=(const Delegate0& other) const { return !(*this == other); }
    bool operator<(const Delegate0& other) const { return target.compare(other.target) < 0; }

private:
    delegate_detail::Target target;
    R (*invoker)(const delegate_detail::Target&) = nullptr;
};

template <typename R, typename A>
class Delegate1 {
public:
    using Function = R (*)(A);

    Delegate1() = default;
    Delegate1(std::nullptr_t) {}
    Delegate1(Function function) { *this = function; }
    template <class T>
    Delegate1(T* object, R (T::*method)(A)) { Bind(object, method); }

    template <class T>
    void Bind(T* object, R (T::*method)(A))
    {
        using Method = R (T::*)(A);
        target.object = object;
        target.setFunction(method, delegate_detail::Target::Member);
        invoker = [](const delegate_detail::Target& t, A argument) -> R {
            T* self = static_cast<T*>(const_cast<void*>(t.object));
            return (self->*t.getFunction<Method>())(static_cast<A>(argument));
        };
    }

    Delegate1& operator=(Function function)
    {
        target = delegate_detail::Target();
        invoker = nullptr;
        if (function) {
            target.setFunction(function, delegate_detail::Target::Free);
            invoker = [](const delegate_detail::Target& t, A argument) -> R {
                return t.getFunction<Function>()(static_cast<A>(argument));
            };
        }
        return *this;
    }
    Delegate1& operator=(std::nullptr_t) { return *this = Function(nullptr); }

    bool empty() const { return invoker == nullptr; }
    R operator()(A argument) const { return invoker(target, static_cast<A>(argument)); }

    bool operator==(const Delegate1& other) const { return target.compare(other.target) == 0; }
    bool operator!=(const Delegate1& other) const { return !(*this == other); }
    bool operator<(const Delegate1& other) const { return target.compare(other.target) < 0; }

private:
    delegate_detail::Target target;
    R (*invoker)(const delegate_detail::Target&, A) = nullptr;
};
