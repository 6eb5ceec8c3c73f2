// platform/engine/ActionInstant.h
#pragma once

// Actions that happen at once, on their first step: a call-back, show, hide and removing the
// target from its parent (with cleanup, which also stops the target's other actions).

#include "platform/engine/Action.h"

#include <functional>

namespace engine {

class ActionInstant : public FiniteTimeAction {
public:
    bool init() { return true; }
    bool isDone() const override;
    void step(float dt) override;
};

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> callback);
    bool init(std::function<void()> callback);
    void update(float t) override;

private:
    std::function<void()> callback;
};

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
};

class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup);
    void update(float t) override;

private:
    bool cleanup = true;
};

} // namespace engine
