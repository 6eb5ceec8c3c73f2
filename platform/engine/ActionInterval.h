// platform/engine/ActionInterval.h
#pragma once

// Actions that take time, and the ones built from them. Progress is elapsed / duration,
// counted from the first frame after the start (that frame shows progress 0), so an action
// of d seconds stepped by dt reaches its end state after ceil(d / dt) more frames. A zero
// duration completes on its first step.
//
// - MoveTo / MoveBy: position to a point or by an offset.
// - ScaleTo: uniform or per axis (negative values mirror).
// - FadeTo / FadeIn / FadeOut: opacity to a value, from 0 to 255, from 255 to 0.
// - DelayTime: nothing, for its duration.
// - Sequence: one after the other; each finishes (progress 1) before the next starts, so
//   instant actions in it fire exactly once even when a frame spans several of them.
// - Spawn: together; the length of the longest.

#include "platform/engine/Action.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/RefPtr.h"

#include <cstdint>
#include <vector>

namespace engine {

class ActionInterval : public FiniteTimeAction {
public:
    bool init(float duration);
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    float getElapsed() const { return elapsed; }

private:
    float elapsed = 0;
    bool firstTick = true;
};

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 delta;
    Vec2 start;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;

private:
    Vec2 end;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float endX = 1, endY = 1;
    float startX = 1, startY = 1;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    bool init(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    std::uint8_t end = 255;
    std::uint8_t start = 255;
};

class FadeIn : public ActionInterval {
public:
    static FadeIn* create(float duration);
    void update(float t) override;
};

class FadeOut : public ActionInterval {
public:
    static FadeOut* create(float duration);
    void update(float t) override;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
};

class Sequence : public ActionInterval {
public:
    // Null when the list is empty or holds a null.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions;
    std::vector<float> startTimes;
    std::size_t current = 0;
    bool currentStarted = false;
};

class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions;
    std::vector<bool> finished;
};

} // namespace engine
