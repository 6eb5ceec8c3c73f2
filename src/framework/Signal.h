// framework/Signal.h
#pragma once

// Signals: an ordered set of delegates called together. Connecting an equal delegate twice
// keeps one; emission calls each delegate once, in delegate order. Emission walks a copy of
// the set, so a delegate may disconnect itself (or others) while it runs; a delegate
// disconnected during an emission can still be called by that emission.

#include "framework/Delegate.h"

#include <set>

template <typename R>
class Signal0 {
public:
    template <class T>
    void Connect(T* object, R (T::*method)()) { delegates.insert(Delegate0<R>(object, method)); }
    template <class T>
    void Disconnect(T* object, R (T::*method)()) { delegates.erase(Delegate0<R>(object, method)); }
    void Connect(const Delegate0<R>& delegate) { if (!delegate.empty()) delegates.insert(delegate); }
    void Disconnect(const Delegate0<R>& delegate) { delegates.erase(delegate); }

    void Emit() const
    {
        const std::set<Delegate0<R>> snapshot = delegates;
        for (const auto& delegate : snapshot) {
            delegate();
        }
    }

    bool empty() const { return delegates.empty(); }
    std::size_t size() const { return delegates.size(); }

private:
    std::set<Delegate0<R>> delegates;
};

template <typename R, typename A>
class Signal1 {
public:
    template <class T>
    void Connect(T* object, R (T::*method)(A)) { delegates.insert(Delegate1<R, A>(object, method)); }
    template <class T>
    void Disconnect(T* object, R (T::*method)(A)) { delegates.erase(Delegate1<R, A>(object, method)); }
    void Connect(const Delegate1<R, A>& delegate) { if (!delegate.empty()) delegates.insert(delegate); }
    void Disconnect(const Delegate1<R, A>& delegate) { delegates.erase(delegate); }

    void Emit(A argument) const
    {
        const std::set<Delegate1<R, A>> snapshot = delegates;
        for (const auto& delegate : snapshot) {
            delegate(argument);
        }
    }

    bool empty() const { return delegates.empty(); }
    std::size_t size() const { return delegates.size(); }

private:
    std::set<Delegate1<R, A>> delegates;
};
