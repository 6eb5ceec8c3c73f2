// framework/CSMAsyncResponder.h
#pragma once

// The receiving end of an asynchronous piece of work: up to three handlers, for success,
// failure and time-out, each taking the work's untyped result. An empty handler is skipped.
// Responders are shared (`std::shared_ptr`) between the party that asked for the work and the
// work itself; they never own the object their handlers are bound to.

#include "framework/Delegate.h"

#include <memory>
#include <type_traits>

class CSMAsyncResponder {
public:
    // The member of `T` a handler binds. The class is not deduced from it, so a `nullptr`
    // method or a method of a base class of `T` can be passed as well.
    template <class T>
    using Method = void (std::common_type_t<T>::*)(void*);

    template <class T>
    static std::shared_ptr<CSMAsyncResponder> create(T* target, Method<T> successMethod,
        Method<T> failMethod = nullptr, Method<T> timeoutMethod = nullptr)
    {
        auto responder = std::make_shared<CSMAsyncResponder>();
        responder->setTarget(target, successMethod, failMethod, timeoutMethod);
        return responder;
    }

    virtual ~CSMAsyncResponder() = default;

    // Empties all three handlers, then binds each given method to `target` (none when the
    // target is null).
    template <class T>
    void setTarget(T* target, Method<T> successMethod, Method<T> failMethod = nullptr,
        Method<T> timeoutMethod = nullptr)
    {
        successDelegate = nullptr;
        failDelegate = nullptr;
        timeoutDelegate = nullptr;
        if (target == nullptr) {
            return;
        }
        if (successMethod) {
            successDelegate.Bind(target, successMethod);
        }
        if (failMethod) {
            failDelegate.Bind(target, failMethod);
        }
        if (timeoutMethod) {
            timeoutDelegate.Bind(target, timeoutMethod);
        }
    }

    void success(void* data) const;
    void fail(void* data) const;
    void timeout(void* data) const;

    Delegate1<void, void*> successDelegate;
    Delegate1<void, void*> failDelegate;
    Delegate1<void, void*> timeoutDelegate;
};
