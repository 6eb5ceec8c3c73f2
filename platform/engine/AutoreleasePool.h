// platform/engine/AutoreleasePool.h
#pragma once

// Holds the references handed over by `Ref::autorelease` and releases each once when drained.
// The director drains the shared pool at the end of every frame; an object added twice is
// released twice, as it was handed over twice.

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
public:
    static AutoreleasePool& shared();

    void addObject(Ref* object);
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects.size(); }
    // Releases every object held; objects autoreleased while draining wait for the next drain.
    void drain();

private:
    std::vector<Ref*> objects;
};

} // namespace engine
