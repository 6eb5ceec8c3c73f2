// ui/UIControl.h
#pragma once

// The base of every control: enabled, selected and highlighted states, touch handling and
// target-action events.
//
// Touches: a control takes a touch that begins inside its content box, where no clipping
// ancestor cuts it away, while it is enabled, running, visible with all its ancestors, and no
// control among its ancestors is disabled. It
// is highlighted while the finger is inside (and not where a clipping ancestor hides it); the finger sliding off removes the highlight,
// sliding back restores it, and lifting it reports up-inside or up-outside accordingly. A
// cancelled touch (by the platform, or by `cancelTracking`, as a scroll layer does when a drag
// becomes a scroll) reports cancel and nothing more. Controls swallow the touches they take.
//
// Events go to (target, handler) pairs registered for a mask of events; a pair may be added and
// removed any number of times, also from inside a handler (a removed pair is not called again).
// Targets are not retained: a target unwires itself before it goes. The control keeps itself
// alive while it reports.

#include "ui/TouchGesture.h"

#include "platform/engine/Layer.h"

#include <memory>
#include <vector>

enum ControlEvent : unsigned {
    kControlEventTouchDown = 1u << 0,
    kControlEventTouchDragInside = 1u << 1,
    kControlEventTouchDragOutside = 1u << 2,
    kControlEventTouchDragEnter = 1u << 3,
    kControlEventTouchDragExit = 1u << 4,
    kControlEventTouchUpInside = 1u << 5,
    kControlEventTouchUpOutside = 1u << 6,
    kControlEventTouchCancel = 1u << 7,
    kControlEventValueChanged = 1u << 8,
    // The touch has been held without dragging for the control's hold time.
    kControlEventTouchHold = 1u << 9,
};

enum class ControlState { Normal, Highlighted, Disabled, Selected };

using ControlHandler = void (engine::Ref::*)(engine::Ref* sender, unsigned event);

// Turns a member function of any Ref subclass into a handler a control can call.
template <class T>
ControlHandler controlHandler(void (T::*method)(engine::Ref*, unsigned))
{
    return static_cast<ControlHandler>(method);
}

class UIControl : public engine::Layer {
public:
    static UIControl* create();
    bool init() override;

    // --- States
    virtual void setEnabled(bool value);
    bool isEnabled() const { return enabled; }
    virtual void setSelected(bool value);
    bool isSelected() const { return selected; }
    virtual void setHighlighted(bool value);
    bool isHighlighted() const { return highlighted; }
    // The state that decides the look: disabled, else highlighted, else selected, else normal.
    ControlState getState() const;

    // --- Events
    void addTargetWithActionForControlEvents(engine::Ref* target, ControlHandler handler, unsigned events);
    void removeTargetWithActionForControlEvents(engine::Ref* target, ControlHandler handler, unsigned events);
    void removeAllTargets(engine::Ref* target);
    void sendActionsForControlEvents(unsigned events);

    // --- Touches
    virtual bool isTouchInside(const engine::Touch* touch) const;
    // False when a clipping ancestor cuts the control away where the touch is.
    bool isTouchInsideClipping(const engine::Touch* touch) const;
    bool isTracking() const { return tracking; }
    // Ends the touch being tracked as cancelled; its further events are ignored.
    void cancelTracking();
    // Cancels the tracking of every control in the subtree of `node` (itself included).
    static void cancelTrackingInSubtree(engine::Node* node);
    TouchGesture& getGesture() { return gesture; }
    // 0 turns holds off (the default).
    void setHoldSeconds(float seconds);
    // Whether the control can take a touch now, apart from where it lies.
    bool canTakeTouches() const;

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;
    void onExit() override;

protected:
    UIControl();
    // The look follows the state: called after every change of it.
    virtual void needsLayout() {}

private:
    struct Wiring {
        engine::Ref* target;
        ControlHandler handler;
        unsigned events;
        bool removed = false;
    };

    std::vector<std::shared_ptr<Wiring>> wirings;
    TouchGesture gesture;
    bool enabled = true;
    bool selected = false;
    bool highlighted = false;
    bool tracking = false;
    bool touchWasInside = false;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
