/*
 * Reshapes the progress of a wrapped interval action: the ease takes over its duration, starts and
 * stops it together with itself, and hands it ease(t) in place of t. The inner action's step is
 * not called here, so the ease's own clock drives both. The init methods refuse a null action, and
 * a rate or period that isn't positive.
 */
#include "platform/engine/ActionEase.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kBackOvershoot = 1.70158f;
constexpr float kTwoPi = 6.28318530717958647692f;

} // namespace

bool ActionEase::init(ActionInterval* action)
{
    if (!action) {
        return false;
    }
    inner = action;
    return ActionInterval::init(action->getDuration());
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    inner->startWithTarget(target);
}

void ActionEase::stop()
{
    inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t)
{
    inner->update(ease(t));
}

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action)
{
    return createAutoreleased<EaseExponentialOut>(action);
}

float EaseExponentialOut::ease(float t) const
{
    // At t = 1 the formula would stop at about 0.999, so the end is pinned.
    return t >= 1 ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
}

EaseOut* EaseOut::create(ActionInterval* action, float rate)
{
    return createAutoreleased<EaseOut>(action, rate);
}

bool EaseOut::init(ActionInterval* action, float value)
{
    // Written as a negation so that NaN is refused too; ease later divides by the rate.
    if (!(value > 0)) {
        return false;
    }
    rate = value;
    return ActionEase::init(action);
}

float EaseOut::ease(float t) const
{
    return std::pow(t, 1.0f / rate);
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period)
{
    return createAutoreleased<EaseElasticOut>(action, period);
}

bool EaseElasticOut::init(ActionInterval* action, float value)
{
    if (!(value > 0)) {
        return false;
    }
    period = value;
    return ActionEase::init(action);
}

float EaseElasticOut::ease(float t) const
{
    // The ends are returned exactly: with period 0.3 the formula would give about 1.0005 at t = 1.
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0.0f : 1.0f;
    }
    const float shift = period / 4;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * kTwoPi / period) + 1.0f;
}

EaseBackIn* EaseBackIn::create(ActionInterval* action)
{
    return createAutoreleased<EaseBackIn>(action);
}

float EaseBackIn::ease(float t) const
{
    // Goes negative early on: t = 0.5 gives about -0.088, so the inner update must accept progress
    // below 0.
    return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}

EaseBackOut* EaseBackOut::create(ActionInterval* action)
{
    return createAutoreleased<EaseBackOut>(action);
}

float EaseBackOut::ease(float t) const
{
    const float u = t - 1;
    return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
}

} // namespace engine
