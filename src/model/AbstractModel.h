// model/AbstractModel.h
#pragma once

// The polymorphic base of every long-lived model kept in the model registry.
class AbstractModel {
public:
    virtual ~AbstractModel() = default;
};
