/*
 * Keeps two lists, per-frame updates and timers grouped by target, and walks both once per
 * update(dt). Unscheduling marks an entry as removed; sweep then erases marked entries, clears the
 * pending flags and sorts the updates. While ticking is set sweep does nothing, so callbacks can
 * change schedules without disturbing the loops, and update sweeps once after both. Entries sit
 * behind unique_ptr, so references to them survive the growth of the lists.
 */
#include "platform/engine/Scheduler.h"

#include <algorithm>
#include <utility>

namespace engine {

struct Scheduler::UpdateEntry {
    RefPtr<Ref> target;
    int priority = 0;
    // Breaks ties between equal priorities; a change of priority takes a new number and so goes
    // behind.
    unsigned long long sequence = 0;
    bool paused = false;
    bool removed = false;
    // Scheduled during a tick: not called before the next frame.
    bool pending = false;
};

// Elapsed time is measured against delay until the first firing, if a delay was given, and against
// interval afterwards.
struct Scheduler::Timer {
    ScheduleSelector selector = nullptr;
    std::string key;
    TimerCallback callback;
    float interval = 0;
    float delay = 0;
    unsigned int repeat = 0;
    unsigned int timesFired = 0;
    float elapsed = 0;
    bool useDelay = false;
    bool removed = false;
    bool pending = false;

    // A key finds only timers without a selector, so a named timer and a selector timer on one
    // target are never confused.
    bool matches(ScheduleSelector s, const std::string* k) const
    {
        return k ? (selector == nullptr && key == *k) : (selector != nullptr && selector == s);
    }
    // Negative times become 0. Without a positive delay the first firing waits for a full
    // interval.
    void restart(float newInterval, unsigned int newRepeat, float newDelay)
    {
        interval = std::max(0.0f, newInterval);
        repeat = newRepeat;
        delay = std::max(0.0f, newDelay);
        useDelay = newDelay > 0;
        timesFired = 0;
        elapsed = 0;
        // Revives a timer marked during this tick, such as one that schedules itself again from
        // its last firing.
        removed = false;
    }
};

// Holds the target reference and the pause flag that all timers of one target share.
struct Scheduler::TimerTarget {
    RefPtr<Ref> target;
    bool paused = false;
    std::vector<std::unique_ptr<Timer>> timers;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// Skips removed entries: after a change of priority during a tick the old and new entries are both
// in the list, and only the new one counts.
Scheduler::UpdateEntry* Scheduler::findUpdate(Ref* target) const
{
    for (const auto& entry : updates) {
        if (entry->target.get() == target && !entry->removed) {
            return entry.get();
        }
    }
    return nullptr;
}

Scheduler::TimerTarget* Scheduler::findTimerTarget(Ref* target) const
{
    for (const auto& owner : timerTargets) {
        if (owner->target.get() == target) {
            return owner.get();
        }
    }
    return nullptr;
}

// Unlike findUpdate this also returns timers marked as removed, so that schedule can revive them;
// isScheduled therefore tests the mark itself.
Scheduler::Timer* Scheduler::findTimer(Ref* target, ScheduleSelector selector, const std::string* key) const
{
    if (TimerTarget* owner = findTimerTarget(target)) {
        for (const auto& timer : owner->timers) {
            if (timer->matches(selector, key)) {
                return timer.get();
            }
        }
    }
    return nullptr;
}

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused)
{
    if (!target) {
        return;
    }
    // With the same priority nothing changes, the paused state included. With another, the old
    // entry is marked and a new one takes its place.
    if (UpdateEntry* existing = findUpdate(target)) {
        if (existing->priority == priority) {
            return;
        }
        existing->removed = true;
    }
    auto entry = std::make_unique<UpdateEntry>();
    entry->target = target;
    entry->priority = priority;
    entry->sequence = nextSequence++;
    entry->paused = paused;
    entry->pending = ticking;
    updates.push_back(std::move(entry));
    sweep();
}

void Scheduler::unscheduleUpdate(Ref* target)
{
    if (UpdateEntry* entry = findUpdate(target)) {
        entry->removed = true;
        sweep();
    }
}

bool Scheduler::isUpdateScheduled(Ref* target) const
{
    return findUpdate(target) != nullptr;
}

void Scheduler::schedule(ScheduleSelector selector, Ref* target, float interval, unsigned int repeat,
                         float delay, bool paused)
{
    if (!target || !selector) {
        return;
    }
    if (Timer* existing = findTimer(target, selector, nullptr)) {
        existing->restart(interval, repeat, delay);
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->selector = selector;
    timer->restart(interval, repeat, delay);
    addTimer(target, paused, std::move(timer));
}

void Scheduler::schedule(const std::string& key, TimerCallback callback, Ref* target, float interval,
                         unsigned int repeat, float delay, bool paused)
{
    if (!target || !callback) {
        return;
    }
    if (Timer* existing = findTimer(target, nullptr, &key)) {
        existing->callback = std::move(callback);
        existing->restart(interval, repeat, delay);
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->key = key;
    timer->callback = std::move(callback);
    timer->restart(interval, repeat, delay);
    addTimer(target, paused, std::move(timer));
}

void Scheduler::addTimer(Ref* target, bool paused, std::unique_ptr<Timer> timer)
{
    timer->pending = ticking;
    TimerTarget* owner = findTimerTarget(target);
    if (!owner) {
        auto created = std::make_unique<TimerTarget>();
        created->target = target;
        // Only a new owner takes the paused argument; one that exists keeps its own flag.
        created->paused = paused;
        owner = created.get();
        timerTargets.push_back(std::move(created));
    }
    owner->timers.push_back(std::move(timer));
}

void Scheduler::removeTimer(Ref* target, ScheduleSelector selector, const std::string* key)
{
    if (Timer* timer = findTimer(target, selector, key)) {
        timer->removed = true;
        sweep();
    }
}

void Scheduler::unschedule(ScheduleSelector selector, Ref* target)
{
    removeTimer(target, selector, nullptr);
}

void Scheduler::unschedule(const std::string& key, Ref* target)
{
    removeTimer(target, nullptr, &key);
}

bool Scheduler::isScheduled(ScheduleSelector selector, Ref* target) const
{
    const Timer* timer = findTimer(target, selector, nullptr);
    return timer && !timer->removed;
}

bool Scheduler::isScheduled(const std::string& key, Ref* target) const
{
    const Timer* timer = findTimer(target, nullptr, &key);
    return timer && !timer->removed;
}

void Scheduler::unscheduleAllForTarget(Ref* target)
{
    if (UpdateEntry* entry = findUpdate(target)) {
        entry->removed = true;
    }
    if (TimerTarget* owner = findTimerTarget(target)) {
        for (auto& timer : owner->timers) {
            timer->removed = true;
        }
    }
    // One sweep after everything is marked. Outside a tick it may drop the last reference, so
    // target may be gone afterwards.
    sweep();
}

void Scheduler::unscheduleAll()
{
    for (auto& entry : updates) {
        entry->removed = true;
    }
    for (auto& owner : timerTargets) {
        for (auto& timer : owner->timers) {
            timer->removed = true;
        }
    }
    sweep();
}

void Scheduler::pauseTarget(Ref* target)
{
    if (UpdateEntry* entry = findUpdate(target)) {
        entry->paused = true;
    }
    if (TimerTarget* owner = findTimerTarget(target)) {
        owner->paused = true;
    }
}

void Scheduler::resumeTarget(Ref* target)
{
    if (UpdateEntry* entry = findUpdate(target)) {
        entry->paused = false;
    }
    if (TimerTarget* owner = findTimerTarget(target)) {
        owner->paused = false;
    }
}

// An update entry answers for the target when there is one; the timers' flag is read only without
// it.
bool Scheduler::isTargetPaused(Ref* target) const
{
    if (const UpdateEntry* entry = findUpdate(target)) {
        return entry->paused;
    }
    const TimerTarget* owner = findTimerTarget(target);
    return owner && owner->paused;
}

void Scheduler::update(float dt)
{
    ticking = true;
    // Indices, not iterators: nothing is erased while ticking, but entries may be appended.
    for (std::size_t i = 0; i < updates.size(); ++i) {
        UpdateEntry& entry = *updates[i];
        // A removal or pause made by an earlier target in this tick is seen here, so that entry is
        // skipped.
        if (!entry.removed && !entry.paused && !entry.pending) {
            RefPtr<Ref> target = entry.target;
            target->update(dt);
        }
    }
    for (std::size_t i = 0; i < timerTargets.size(); ++i) {
        TimerTarget& owner = *timerTargets[i];
        // The pause flag is tested before each timer, so a callback that pauses its own target
        // also stops the timers after it.
        for (std::size_t j = 0; j < owner.timers.size() && !owner.paused; ++j) {
            Timer& timer = *owner.timers[j];
            if (!timer.removed && !timer.pending) {
                fire(owner, timer, dt);
            }
        }
    }
    ticking = false;
    sweep();
}

void Scheduler::fire(TimerTarget& owner, Timer& timer, float dt)
{
    timer.elapsed += dt;
    const float due = timer.useDelay ? timer.delay : timer.interval;
    if (timer.elapsed < due) {
        return;
    }
    // The sum restarts from 0 and overshoot is not carried over: an interval of 0.5 with frames of
    // 0.2 fires on the third frame and passes 0.6.
    const float sinceLastFire = timer.elapsed;
    // Book-keeping first: the callback may unschedule or restart this very timer.
    timer.elapsed = 0;
    timer.useDelay = false;
    ++timer.timesFired;
    // repeat counts the calls after the first: repeat 2 makes the third firing the last, and
    // repeat 0 the first.
    if (timer.repeat != kRepeatForever && timer.timesFired > timer.repeat) {
        timer.removed = true;
    }
    RefPtr<Ref> target = owner.target;
    if (timer.selector) {
        (target.get()->*timer.selector)(sinceLastFire);
    } else {
        // A copy, because the callback may schedule the same key again and replace timer.callback
        // while it is running.
        TimerCallback callback = timer.callback;
        callback(sinceLastFire);
    }
}

void Scheduler::sweep()
{
    // During a tick entries are only marked; the tick sweeps once it has ended.
    if (ticking) {
        return;
    }
    // Moved out first: releasing a target may run a destructor that calls back into us.
    std::vector<std::unique_ptr<UpdateEntry>> doneUpdates;
    // These vectors are destroyed on return, when both lists are consistent again, so such a
    // destructor never meets a half-erased list.
    std::vector<std::unique_ptr<Timer>> doneTimers;
    std::vector<std::unique_ptr<TimerTarget>> doneTargets;

    auto keptUpdates = std::stable_partition(updates.begin(), updates.end(),
                                             [](const auto& e) { return !e->removed; });
    std::move(keptUpdates, updates.end(), std::back_inserter(doneUpdates));
    updates.erase(keptUpdates, updates.end());
    for (auto& entry : updates) {
        entry->pending = false;
    }
    // Sequence numbers are unique, so the order is fully determined: (0, 3), (-1, 5), (0, 1) as
    // priority and sequence become (-1, 5), (0, 1), (0, 3).
    std::stable_sort(updates.begin(), updates.end(), [](const auto& a, const auto& b) {
        return a->priority != b->priority ? a->priority < b->priority : a->sequence < b->sequence;
    });

    for (auto& owner : timerTargets) {
        auto kept = std::stable_partition(owner->timers.begin(), owner->timers.end(),
                                          [](const auto& t) { return !t->removed; });
        std::move(kept, owner->timers.end(), std::back_inserter(doneTimers));
        owner->timers.erase(kept, owner->timers.end());
        for (auto& timer : owner->timers) {
            timer->pending = false;
        }
    }
    // An owner goes with its last timer, which releases its hold on the target and forgets the
    // pause flag; a timer added later makes a new owner.
    auto keptTargets = std::stable_partition(timerTargets.begin(), timerTargets.end(),
                                             [](const auto& o) { return !o->timers.empty(); });
    std::move(keptTargets, timerTargets.end(), std::back_inserter(doneTargets));
    timerTargets.erase(keptTargets, timerTargets.end());
}

} // namespace engine
