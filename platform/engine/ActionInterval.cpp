/*
 * Drives actions over time: step turns elapsed seconds into progress and passes it to update,
 * which subclasses override to change the node. startWithTarget must come first, because it resets
 * the clock and, where needed, captures the values that update blends from. Sequence and Spawn
 * convert their own progress into each child's and call the child's update, so the child's step
 * and clock go unused. A callback can stop the whole action in mid-update, which is why the target
 * is checked again and again.
 */
#include "platform/engine/ActionInterval.h"

#include "platform/engine/Node.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace engine {

namespace {

// The difference is taken as an int, so fading down works: 255 to 0 at t = 0.25 gives 191.25,
// rounded to 191. The clamp matters when an ease passes progress outside [0, 1], which could
// otherwise leave the byte's range.
std::uint8_t lerpByte(std::uint8_t from, std::uint8_t to, float t)
{
    const float value = from + (to - from) * t;
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
}

} // namespace

// --- ActionInterval

bool ActionInterval::init(float duration)
{
    // A negative duration becomes 0, and so does NaN, since max returns its first argument when
    // the comparison is false.
    setDuration(std::max(0.0f, duration));
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    elapsed = 0;
    firstTick = true;
}

bool ActionInterval::isDone() const
{
    return elapsed >= getDuration();
}

void ActionInterval::step(float dt)
{
    // The first step consumes no time, whatever dt is: a 1 s action stepped by 0.5 receives
    // progress 0, 0.5 and 1.
    if (firstTick) {
        firstTick = false;
        elapsed = 0;
    } else {
        elapsed += dt;
    }
    // A zero duration goes straight to 1, which also avoids dividing 0 by 0.
    const float progress = getDuration() > 0 ? elapsed / getDuration() : 1.0f;
    update(std::clamp(progress, 0.0f, 1.0f));
}

// --- Move

MoveBy* MoveBy::create(float duration, const Vec2& offset)
{
    return createAutoreleased<MoveBy>(duration, offset);
}

bool MoveBy::init(float duration, const Vec2& offset)
{
    delta = offset;
    return ActionInterval::init(duration);
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start = target->getPosition();
}

void MoveBy::update(float t)
{
    if (Node* target = getTarget()) {
        // Computed from the captured start, not from the current position, so rounding doesn't
        // build up, but other changes to the position meanwhile are overwritten.
        target->setPosition(start + delta * t);
    }
}

MoveTo* MoveTo::create(float duration, const Vec2& position)
{
    return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position)
{
    end = position;
    // The zero offset is a placeholder; the real one depends on where the node is at the start.
    return MoveBy::init(duration, Vec2());
}

void MoveTo::startWithTarget(Node* target)
{
    // The base call must come first, because it captures the start position used below.
    MoveBy::startWithTarget(target);
    delta = end - start;
}

// --- Scale

ScaleTo* ScaleTo::create(float duration, float scale)
{
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY)
{
    endX = scaleX;
    endY = scaleY;
    return ActionInterval::init(duration);
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    startX = target->getScaleX();
    startY = target->getScaleY();
}

void ScaleTo::update(float t)
{
    if (Node* target = getTarget()) {
        target->setScaleX(startX + (endX - startX) * t);
        target->setScaleY(startY + (endY - startY) * t);
    }
}

// --- Fade

FadeTo* FadeTo::create(float duration, std::uint8_t opacity)
{
    return createAutoreleased<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, std::uint8_t opacity)
{
    end = opacity;
    return ActionInterval::init(duration);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start = target->getOpacity();
}

void FadeTo::update(float t)
{
    if (Node* target = getTarget()) {
        target->setOpacity(lerpByte(start, end, t));
    }
}

FadeIn* FadeIn::create(float duration)
{
    return createAutoreleased<FadeIn>(duration);
}

void FadeIn::update(float t)
{
    if (Node* target = getTarget()) {
        // The node's own opacity is ignored, so a half-transparent node jumps to 0 on the first
        // update.
        target->setOpacity(lerpByte(0, 255, t));
    }
}

FadeOut* FadeOut::create(float duration)
{
    return createAutoreleased<FadeOut>(duration);
}

void FadeOut::update(float t)
{
    if (Node* target = getTarget()) {
        target->setOpacity(lerpByte(255, 0, t));
    }
}

DelayTime* DelayTime::create(float duration)
{
    return createAutoreleased<DelayTime>(duration);
}

// --- Sequence

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& list)
{
    return createAutoreleased<Sequence>(list);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& list)
{
    if (list.empty() || std::find(list.begin(), list.end(), nullptr) != list.end()) {
        return false;
    }
    float total = 0;
    for (FiniteTimeAction* action : list) {
        actions.emplace_back(action);
        // Durations 1, 0 and 2 give start times 0, 1 and 1, and a total of 3.
        startTimes.push_back(total);
        total += action->getDuration();
    }
    return ActionInterval::init(total);
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    current = 0;
    currentStarted = false;
}

void Sequence::stop()
{
    // Only the child in progress needs stopping: earlier ones were stopped as they finished, and
    // later ones haven't started.
    if (currentStarted && current < actions.size()) {
        actions[current]->stop();
    }
    // Also tells an update further up the call stack that the sequence was stopped.
    currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float t)
{
    const float now = t * getDuration();
    // One call can pass through several children. With durations 1, 0 and 2 and t = 0.5, now is
    // 1.5: the first two get progress 1, and the third starts and gets 0.5 / 2 = 0.25.
    while (current < actions.size()) {
        Node* target = getTarget();
        if (!target) {
            return; // stopped by one of its own actions (a callback that removed the node)
        }
        FiniteTimeAction& action = *actions[current];
        if (!currentStarted) {
            // Started only when its turn comes, so it captures the node as the previous child left
            // it.
            action.startWithTarget(target);
            currentStarted = true;
        }
        const float length = action.getDuration();
        const float local = now - startTimes[current];
        // At t = 1 the remaining children all complete, even if rounding leaves now slightly short
        // of the last one's end.
        if (t < 1 && local < length) {
            action.update(length > 0 ? local / length : 1.0f);
            return;
        }
        action.update(1);
        if (!currentStarted) {
            return; // the sequence was stopped from inside that update
        }
        action.stop();
        currentStarted = false;
        ++current;
    }
}

// --- Spawn

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& list)
{
    return createAutoreleased<Spawn>(list);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& list)
{
    if (list.empty() || std::find(list.begin(), list.end(), nullptr) != list.end()) {
        return false;
    }
    float longest = 0;
    for (FiniteTimeAction* action : list) {
        actions.emplace_back(action);
        longest = std::max(longest, action->getDuration());
    }
    finished.assign(actions.size(), false);
    return ActionInterval::init(longest);
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Cleared on each start so that the same spawn can run again.
    finished.assign(actions.size(), false);
    for (const RefPtr<FiniteTimeAction>& action : actions) {
        action->startWithTarget(target);
    }
}

void Spawn::stop()
{
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (!finished[i]) {
            actions[i]->stop();
            finished[i] = true;
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t)
{
    const float now = t * getDuration();
    // The target test ends the loop once a child's update has stopped the spawn.
    for (std::size_t i = 0; i < actions.size() && getTarget(); ++i) {
        if (finished[i]) {
            continue;
        }
        FiniteTimeAction& action = *actions[i];
        const float length = action.getDuration();
        // A zero-length child fails now < length and goes to the other branch, so there is no
        // division by zero. With lengths 1 and 2 at t = 0.5, the first child gets 1 and is stopped
        // while the second gets 0.5.
        if (t < 1 && now < length) {
            action.update(now / length);
        } else {
            action.update(1);
            // The update may have led to stop, which already stopped this child and set its flag.
            if (!finished[i]) {
                finished[i] = true;
                action.stop();
            }
        }
    }
}

} // namespace engine
