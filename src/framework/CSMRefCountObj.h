// framework/CSMRefCountObj.h
#pragma once

// The framework's reference-counted base: the engine's scheme (retain, release, autorelease),
// nothing added, so framework objects and engine objects share one pool and one set of rules.

#include "platform/engine/Ref.h"

class CSMRefCountObj : public engine::Ref {
public:
    ~CSMRefCountObj() override = default;

protected:
    CSMRefCountObj() = default;
};
