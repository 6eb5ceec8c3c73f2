// platform/engine/ActionEase.h
#pragma once

// Eases: wrap an interval action and reshape its progress curve. The wrapped action keeps its
// duration; only the progress it is handed changes.
// - EaseExponentialOut: 1 - 2^(-10 t) (exactly 1 at the end).
// - EaseOut(rate): t^(1 / rate).
// - EaseElasticOut(period): 2^(-10 t) sin((t - period / 4) 2 pi / period) + 1; overshoots.
// - EaseBackIn / EaseBackOut: pull back before (or overshoot after) with s = 1.70158.

#include "platform/engine/ActionInterval.h"
#include "platform/engine/RefPtr.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    bool init(ActionInterval* inner);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner.get(); }

    virtual float ease(float t) const = 0;

private:
    RefPtr<ActionInterval> inner;
};

class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* inner);
    float ease(float t) const override;
};

class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* inner, float rate);
    bool init(ActionInterval* inner, float rate);
    float ease(float t) const override;

private:
    float rate = 1;
};

class EaseElasticOut : public ActionEase {
public:
    static EaseElasticOut* create(ActionInterval* inner, float period = 0.3f);
    bool init(ActionInterval* inner, float period);
    float ease(float t) const override;

private:
    float period = 0.3f;
};

class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* inner);
    float ease(float t) const override;
};

class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* inner);
    float ease(float t) const override;
};

} // namespace engine
