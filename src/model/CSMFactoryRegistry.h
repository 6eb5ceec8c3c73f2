// model/CSMFactoryRegistry.h
#pragma once

#include <functional>
#include <map>
#include <memory>

// Factories by slot: each makes a new item of the registry's item class (or null).
template <class T>
class CSMFactoryRegistry {
public:
    using Factory = std::function<std::unique_ptr<T>()>;

    virtual ~CSMFactoryRegistry() = default;

    std::map<int, Factory> factories;
};
