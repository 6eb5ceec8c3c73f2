// model/CSMSingletonFactoryRegistry.h
#pragma once

#include "model/CSMFactoryRegistry.h"

#include <map>
#include <memory>
#include <utility>

// One instance per slot, made by the slot's factory the first time anybody asks for it and owned
// by the registry until the registry goes. A slot that had no factory at its first request stays
// empty for good: the null is remembered, so a factory registered later is never used.
// Destruction deletes the instances in ascending slot order. While it runs, no new instance is
// made and an instance already deleted reads as null, so a destructor may still look others up.
template <class T>
class CSMSingletonFactoryRegistry {
public:
    using Factory = typename CSMFactoryRegistry<T>::Factory;

    virtual ~CSMSingletonFactoryRegistry() { destroyInstances(); }

    // Sets the factory of a slot, replacing an earlier one.
    virtual void addFactory(int slot, Factory factory) { factories.factories[slot] = std::move(factory); }

    // Stores an instance under a slot that has none yet; an occupied slot keeps its instance and
    // the offered one is deleted.
    virtual void add(int slot, std::unique_ptr<T> item)
    {
        if (!instances.count(slot)) {
            instances[slot] = std::move(item);
        }
    }

    // The instance of the slot, created on first request; may be null.
    virtual T* get(int slot)
    {
        auto found = instances.find(slot);
        if (found != instances.end()) {
            return found->second.get();
        }
        std::unique_ptr<T> made;
        auto factory = factories.factories.find(slot);
        if (factory != factories.factories.end() && factory->second) {
            made = factory->second();
        }
        if (postCreateHook) {
            postCreateHook(made.get());
        }
        T* item = made.get();
        instances[slot] = std::move(made);
        return item;
    }

    virtual void postCreate(T*) {}

    // Called with every new instance (also a null one); the model registry leaves it unset.
    void (*postCreateHook)(T*) = nullptr;

protected:
    // Deletes every instance in ascending slot order and forgets the factories. A derived
    // registry calls it from its own destructor, so that lookups made by the dying instances
    // still reach the whole registry object.
    void destroyInstances()
    {
        factories.factories.clear();
        for (auto& entry : instances) {
            std::unique_ptr<T> dying = std::move(entry.second);
            dying.reset();
        }
        instances.clear();
    }

    std::map<int, std::unique_ptr<T>> instances;
    CSMFactoryRegistry<T> factories;
};
