// platform/engine/Scheduler.h
#pragma once

// Drives time-based work once per frame. Two kinds of schedules, both on a target Ref:
// - a per-frame update: the target's `update(dt)` every frame, lower priority numbers first,
//   equal priorities in the order they were scheduled;
// - interval timers: a member function (a selector) or a named callback, fired once `delay`
//   (first time) or `interval` (afterwards) seconds have passed, `repeat` more times after the
//   first (kRepeatForever for no end). A timer fires at most once per frame and is handed the
//   time since it last fired; an interval of 0 fires every frame.
// Updates run before timers. Targets are retained while they have a schedule. Anything may be
// scheduled, unscheduled, paused or resumed from inside a tick: removals take effect at once
// (a removed schedule is not called again), additions start counting on the next frame.

#include "platform/engine/Ref.h"
#include "platform/engine/RefPtr.h"

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

using ScheduleSelector = void (Ref::*)(float);
using TimerCallback = std::function<void(float)>;

constexpr unsigned int kRepeatForever = UINT_MAX;
// The action manager runs before every other update.
constexpr int kPrioritySystem = INT_MIN;

// Turns a member function of any Ref subclass into a selector the scheduler can call.
template <class T>
ScheduleSelector scheduleSelector(void (T::*method)(float))
{
    return static_cast<ScheduleSelector>(method);
}

class Scheduler : public Ref {
public:
    Scheduler();
    ~Scheduler() override;

    // One frame of `dt` seconds.
    void update(float dt) override;

    void scheduleUpdate(Ref* target, int priority, bool paused);
    void unscheduleUpdate(Ref* target);
    bool isUpdateScheduled(Ref* target) const;

    // Scheduling a timer that exists already restarts it with the new interval, repeat and delay.
    void schedule(ScheduleSelector selector, Ref* target, float interval, unsigned int repeat,
                  float delay, bool paused);
    void schedule(const std::string& key, TimerCallback callback, Ref* target, float interval,
                  unsigned int repeat, float delay, bool paused);
    // A single call `delay` seconds from the next frame (a time-out).
    void scheduleOnce(const std::string& key, TimerCallback callback, Ref* target, float delay)
    {
        schedule(key, std::move(callback), target, 0, 0, delay, false);
    }
    void unschedule(ScheduleSelector selector, Ref* target);
    void unschedule(const std::string& key, Ref* target);
    bool isScheduled(ScheduleSelector selector, Ref* target) const;
    bool isScheduled(const std::string& key, Ref* target) const;

    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();

    // A paused target keeps its schedules but is not called, and its timers do not advance.
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(Ref* target) const;

private:
    struct UpdateEntry;
    struct Timer;
    struct TimerTarget;

    void addTimer(Ref* target, bool paused, std::unique_ptr<Timer> timer);
    Timer* findTimer(Ref* target, ScheduleSelector selector, const std::string* key) const;
    void removeTimer(Ref* target, ScheduleSelector selector, const std::string* key);
    TimerTarget* findTimerTarget(Ref* target) const;
    UpdateEntry* findUpdate(Ref* target) const;
    void fire(TimerTarget& owner, Timer& timer, float dt);
    void sweep();

    std::vector<std::unique_ptr<UpdateEntry>> updates;
    std::vector<std::unique_ptr<TimerTarget>> timerTargets;
    unsigned long long nextSequence = 0;
    bool ticking = false;
};

} // namespace engine
