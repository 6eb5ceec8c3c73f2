/*
 * Sorts a touch into drag, hold or neither: begin starts the hold timer, and whichever comes
 * first, passing the drag threshold or the timer firing, decides what happens next.
 */
#include "ui/TouchGesture.h"

#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"

#include <cmath>
#include <cstdint>

namespace {

engine::Scheduler& scheduler()
{
    return engine::Director::sharedDirector()->getScheduler();
}

} // namespace

// The object's address in the key keeps the timers of several gestures with one owner apart.
TouchGesture::TouchGesture(engine::Ref* ownerRef)
    : owner(ownerRef), holdKey("TouchGesture.hold." + std::to_string(reinterpret_cast<std::uintptr_t>(this)))
{
}

void TouchGesture::setHold(float seconds, std::function<void()> callback)
{
    holdSeconds = seconds;
    onHold = std::move(callback);
}

void TouchGesture::begin(const engine::Vec2& location)
{
    // A timer left from an earlier touch must not fire for this one.
    stopHoldTimer();
    start = location;
    tracking = true;
    dragging = false;
    held = false;
    if (holdSeconds > 0 && onHold) {
        scheduler().scheduleOnce(holdKey, [this](float) {
            if (tracking && !dragging) {
                held = true;
                onHold();
            }
        }, owner, holdSeconds);
    }
}

bool TouchGesture::move(const engine::Vec2& location)
{
    // A drag is reported once, by the move that reaches the threshold; later moves return false.
    if (!tracking || dragging) {
        return false;
    }
    const float dx = location.x - start.x;
    const float dy = location.y - start.y;
    if (std::sqrt(dx * dx + dy * dy) < dragThreshold) {
        return false;
    }
    dragging = true;
    stopHoldTimer();
    return true;
}

void TouchGesture::end()
{
    // The dragging and held flags keep their values until the next begin.
    tracking = false;
    stopHoldTimer();
}

void TouchGesture::stopHoldTimer()
{
    if (owner && scheduler().isScheduled(holdKey, owner)) {
        scheduler().unschedule(holdKey, owner);
    }
}
