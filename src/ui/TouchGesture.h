// ui/TouchGesture.h
#pragma once

// Tells a tap from a drag and notices a hold, for one touch at a time. A touch becomes a drag
// once it has moved `dragThreshold` points from where it began (it never turns back into a
// tap); a hold is a touch kept down for `holdSeconds` without becoming a drag, reported once
// through the hold callback. The hold timer runs on the engine scheduler for the owner, so it
// pauses with it and keeps the owner alive while it runs; ending the touch stops it. A gesture
// is a member of its owner.

#include "platform/engine/Geometry.h"

#include <functional>
#include <string>

namespace engine {
class Ref;
}

class TouchGesture {
public:
    static constexpr float kDefaultDragThreshold = 10;

    explicit TouchGesture(engine::Ref* owner);
    TouchGesture(const TouchGesture&) = delete;
    TouchGesture& operator=(const TouchGesture&) = delete;

    void setDragThreshold(float points) { dragThreshold = points; }
    float getDragThreshold() const { return dragThreshold; }
    // 0 (the default) turns holds off.
    void setHold(float seconds, std::function<void()> onHold);

    // Locations in any one space the caller keeps to for the whole touch.
    void begin(const engine::Vec2& location);
    // True when this move made the touch a drag.
    bool move(const engine::Vec2& location);
    void end();

    bool isTracking() const { return tracking; }
    bool isDragging() const { return dragging; }
    bool isHeld() const { return held; }
    const engine::Vec2& getStartLocation() const { return start; }

private:
    void stopHoldTimer();

    engine::Ref* owner;
    std::string holdKey;
    std::function<void()> onHold;
    float holdSeconds = 0;
    float dragThreshold = kDefaultDragThreshold;
    engine::Vec2 start;
    bool tracking = false;
    bool dragging = false;
    bool held = false;
};
