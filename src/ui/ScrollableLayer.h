// ui/ScrollableLayer.h
#pragma once

// A clipped view onto content larger than itself, moved by dragging, with scroll bars.
//
// Content goes into the container (`getContainer`); its size is set with
// `setScrollContentSize`. Along an axis the view scrolls only when the content is longer than
// the view. At rest the content's top-left corner is at the view's top-left corner; the
// content offset (the container's position) then runs from (view − content) to 0 on each axis.
//
// Touches: the layer sees a touch before the controls inside it (it does not swallow), so a
// tap still presses a button; once the finger has moved past the drag threshold along an axis
// that scrolls, the layer takes the gesture over: the controls' tracking is cancelled and the
// content follows the finger (at half speed beyond the ends). On release it coasts, slowing
// down, and springs back within the ends. Touches that begin on the view and that no control
// takes are swallowed, so nothing under the view gets them. Time comes from the frame updates.

#include "ui/ScrollBar.h"
#include "ui/TouchGesture.h"

#include "platform/engine/ClippingRectNode.h"
#include "platform/engine/Layer.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/TouchDelegate.h"

class ScrollableLayer : public engine::Layer {
public:
    // Slowing down while coasting: the velocity loses this share per second.
    static constexpr float kDeceleration = 4;
    // How fast content beyond an end springs back (per second).
    static constexpr float kSpringRate = 12;
    // Coasting stops below this speed (points per second).
    static constexpr float kStopSpeed = 5;

    static ScrollableLayer* create(const engine::Size& viewSize, bool horizontal, bool vertical);
    using engine::Layer::init;
    bool init(const engine::Size& viewSize, bool horizontal, bool vertical);

    engine::Node* getContainer() const { return container.get(); }
    void setScrollContentSize(const engine::Size& size);
    const engine::Size& getScrollContentSize() const { return scrollContentSize; }
    const engine::Size& getViewSize() const { return viewSize; }
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;

    // The container's position, kept within the ends; stops any coasting.
    void setContentOffset(const engine::Vec2& offset);
    engine::Vec2 getContentOffset() const;
    engine::Vec2 getMinOffset() const;
    engine::Vec2 getMaxOffset() const;

    void setTouchable(bool value) { setTouchEnabled(value); }
    bool isTouchable() const { return isTouchEnabled(); }
    bool isDragging() const { return dragging; }
    // Coasting or springing back.
    bool isMoving() const { return moving; }
    const engine::Vec2& getVelocity() const { return velocity; }
    void setDragThreshold(float points) { gesture.setDragThreshold(points); }

    ScrollBar* getHorizontalScrollBar() const { return horizontalBar.get(); }
    ScrollBar* getVerticalScrollBar() const { return verticalBar.get(); }
    void setScrollBarsShown(bool horizontal, bool vertical);

    void registerWithTouchDispatcher() override;
    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;
    void update(float dt) override;

protected:
    ScrollableLayer();
    // The player began to drag the content.
    virtual void scrollDidStart() {}
    // The content offset changed (by a drag, coasting, a spring or the program).
    virtual void scrollDidMove() {}
    // The drag ended with `releaseVelocity` (points per second); by default the content coasts.
    virtual void dragDidEnd(const engine::Vec2& releaseVelocity);
    // A touch ended without dragging; by default content beyond an end springs back.
    virtual void releasedWithoutDrag();
    // Moves the container without clamping and reports it.
    void moveContentTo(const engine::Vec2& offset);
    void stopMoving();
    bool takesTouch(const engine::Touch* touch) const;

private:
    // Swallows the touches that begin on the view after its controls have had their turn.
    class Backstop : public engine::TouchDelegate {
    public:
        explicit Backstop(ScrollableLayer& owner) : owner(owner) {}
        bool touchBegan(engine::Touch* touch) override;

    private:
        ScrollableLayer& owner;
    };

    engine::Vec2 clamped(const engine::Vec2& offset) const;
    void updateScrollBars();
    void unregisterBackstop();

    engine::Size viewSize;
    engine::Size scrollContentSize;
    engine::RefPtr<engine::ClippingRectNode> clip;
    engine::RefPtr<engine::Node> container;
    engine::RefPtr<ScrollBar> horizontalBar;
    engine::RefPtr<ScrollBar> verticalBar;
    Backstop backstop;
    TouchGesture gesture;
    bool horizontal = true;
    bool vertical = false;
    bool tracking = false;
    bool dragging = false;
    bool moving = false;
    engine::Vec2 velocity;
    engine::Vec2 movedSinceFrame;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
