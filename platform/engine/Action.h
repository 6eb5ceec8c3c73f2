// platform/engine/Action.h
#pragma once

// Something that changes a node over time. The action manager starts an action on its target,
// steps it once per frame until it is done, then stops it; removing an action before that
// stops it too. `update(t)` receives the progress in [0, 1]. An action runs on one target at a
// time.

#include "platform/engine/Ref.h"

namespace engine {

class Node;

constexpr int kActionTagInvalid = -1;

class Action : public Ref {
public:
    ~Action() override;

    virtual void startWithTarget(Node* target);
    // Idempotent; afterwards the action has no target.
    virtual void stop();
    virtual bool isDone() const;
    // Advances by `dt` seconds of frame time.
    virtual void step(float dt);
    // Applies the state at progress `t`.
    void update(float t) override;

    Node* getTarget() const { return target; }
    // The node the action was started on; kept after stop for the manager's book-keeping.
    Node* getOriginalTarget() const { return originalTarget; }
    int getTag() const { return tag; }
    void setTag(int value) { tag = value; }

protected:
    Action();

private:
    Node* target = nullptr;
    Node* originalTarget = nullptr;
    int tag = kActionTagInvalid;
};

// An action with a known length in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration; }

protected:
    void setDuration(float seconds) { duration = seconds; }

private:
    float duration = 0;
};

} // namespace engine
