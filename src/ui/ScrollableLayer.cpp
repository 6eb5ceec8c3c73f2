/*
 * Moves a container inside a clipping node in answer to touches and frame time. A touch is first
 * only tracked; it becomes a drag when it has gone far enough along an axis that scrolls, and from
 * then on its steps move the content and are summed. The frame update turns that sum into a
 * velocity and, after release, uses it to coast, slow down and spring back. Each change of offset
 * made here passes through moveContentTo, which keeps the bars and the subclass hook in step.
 * Subclasses change what a release does by overriding the two release hooks.
 */
#include "ui/ScrollableLayer.h"

#include "ui/TouchPriority.h"
#include "ui/UIControl.h"

#include "platform/engine/Director.h"
#include "platform/engine/Touch.h"
#include "platform/engine/TouchDispatcher.h"

#include <algorithm>
#include <cmath>

using engine::Size;
using engine::Vec2;

namespace {

engine::TouchDispatcher& dispatcher()
{
    return engine::Director::sharedDirector()->getTouchDispatcher();
}

float clampTo(float value, float low, float high)
{
    return std::min(high, std::max(low, value));
}

} // namespace

ScrollableLayer* ScrollableLayer::create(const Size& size, bool scrollsHorizontally, bool scrollsVertically)
{
    return engine::createAutoreleased<ScrollableLayer>(size, scrollsHorizontally, scrollsVertically);
}

ScrollableLayer::ScrollableLayer() : backstop(*this), gesture(this) {}

bool ScrollableLayer::init(const Size& size, bool scrollsHorizontally, bool scrollsVertically)
{
    if (!Layer::init()) {
        return false;
    }
    viewSize = size;
    horizontal = scrollsHorizontally;
    vertical = scrollsVertically;
    setContentSize(size);
    clip = engine::ClippingRectNode::create(size);
    addChild(clip.get());
    container = engine::Node::create();
    clip->addChild(container.get());
    horizontalBar = ScrollBar::create(true, size.width);
    verticalBar = ScrollBar::create(false, size.height);
    verticalBar->setPosition(size.width - ScrollBar::kDefaultThickness, 0);
    addChild(horizontalBar.get(), 1);
    addChild(verticalBar.get(), 1);
    setScrollBarsShown(horizontal, vertical);
    setTouchPriority(kTouchPriorityScrollLayer);
    setTouchEnabled(true);
    // Comes last because it needs the container and both bars, and it sets the resting offset.
    setScrollContentSize(size);
    return true;
}

// Uses opacity because ScrollBar::update sets visibility itself and would show a hidden bar again.
void ScrollableLayer::setScrollBarsShown(bool showHorizontal, bool showVertical)
{
    horizontalBar->setOpacity(showHorizontal ? 255 : 0);
    verticalBar->setOpacity(showVertical ? 255 : 0);
    updateScrollBars();
}

// Keeps the horizontal offset as far as the new size allows but returns to the top: content 1000
// high in a view of 300 gets y = −700.
void ScrollableLayer::setScrollContentSize(const Size& size)
{
    scrollContentSize = size;
    container->setContentSize(size);
    stopMoving();
    // At rest the content's top edge is at the view's top edge.
    moveContentTo(clamped(Vec2(container->getPosition().x, viewSize.height - size.height)));
    // Needed even after the move above, which returns early when the offset is unchanged although
    // the lengths are new.
    updateScrollBars();
}

bool ScrollableLayer::canScrollHorizontally() const
{
    return horizontal && scrollContentSize.width > viewSize.width;
}

bool ScrollableLayer::canScrollVertically() const
{
    return vertical && scrollContentSize.height > viewSize.height;
}

Vec2 ScrollableLayer::getMinOffset() const
{
    // Vertically the lower limit applies even without scrolling: content 200 high in a view of 300
    // has both limits at 100, which pins it to the top edge.
    return Vec2(canScrollHorizontally() ? viewSize.width - scrollContentSize.width : 0,
                viewSize.height - scrollContentSize.height);
}

Vec2 ScrollableLayer::getMaxOffset() const
{
    return Vec2(0, canScrollVertically() ? 0 : viewSize.height - scrollContentSize.height);
}

Vec2 ScrollableLayer::clamped(const Vec2& offset) const
{
    const Vec2 low = getMinOffset();
    const Vec2 high = getMaxOffset();
    return Vec2(clampTo(offset.x, low.x, high.x), clampTo(offset.y, low.y, high.y));
}

void ScrollableLayer::setContentOffset(const Vec2& offset)
{
    stopMoving();
    moveContentTo(clamped(offset));
}

Vec2 ScrollableLayer::getContentOffset() const
{
    return container->getPosition();
}

void ScrollableLayer::moveContentTo(const Vec2& offset)
{
    if (container->getPosition() == offset) {
        return;
    }
    container->setPosition(offset);
    updateScrollBars();
    scrollDidMove();
}

void ScrollableLayer::stopMoving()
{
    moving = false;
    velocity = Vec2();
}

void ScrollableLayer::updateScrollBars()
{
    const Vec2 offset = container->getPosition();
    // A length of 0 makes the bar hide on an axis that does not scroll. The offsets are turned
    // into distances from the left and top ends of the content.
    horizontalBar->update(viewSize.width, horizontal ? scrollContentSize.width : 0, -offset.x);
    const Vec2 low = getMinOffset();
    verticalBar->update(viewSize.height, vertical ? scrollContentSize.height : 0, offset.y - low.y);
}

// --- Touches

void ScrollableLayer::registerWithTouchDispatcher()
{
    dispatcher().addTargetedDelegate(this, getTouchPriority(), false);
    dispatcher().addTargetedDelegate(&backstop, kTouchPriorityScrollBackstop, true);
}

void ScrollableLayer::onEnter()
{
    Layer::onEnter();
    scheduleUpdate();
}

// The backstop is a delegate of its own and is removed separately. Tracking is reset because a
// flag left set would make touchBegan refuse every later touch. Coasting is not reset, so it goes
// on when the layer enters again.
void ScrollableLayer::onExit()
{
    unregisterBackstop();
    tracking = false;
    dragging = false;
    gesture.end();
    unscheduleUpdate();
    Layer::onExit();
}

void ScrollableLayer::unregisterBackstop()
{
    dispatcher().removeDelegate(&backstop);
}

bool ScrollableLayer::takesTouch(const engine::Touch* touch) const
{
    if (!isTouchEnabled() || !isRunning()) {
        return false;
    }
    // A hidden ancestor hides this layer too, though its own flag stays set.
    for (const engine::Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    const Vec2 local = convertTouchToNodeSpace(touch);
    return engine::Rect(0, 0, viewSize.width, viewSize.height).containsPoint(local);
}

bool ScrollableLayer::Backstop::touchBegan(engine::Touch* touch)
{
    return owner.takesTouch(touch);
}

bool ScrollableLayer::touchBegan(engine::Touch* touch)
{
    // One finger is followed at a time; a second is refused here, though the backstop can still
    // swallow it.
    if (tracking || !takesTouch(touch)) {
        return false;
    }
    tracking = true;
    dragging = false;
    movedSinceFrame = Vec2();
    // A finger on coasting content catches it.
    stopMoving();
    gesture.begin(touch->getLocation());
    return true;
}

void ScrollableLayer::touchMoved(engine::Touch* touch)
{
    if (!tracking) {
        return;
    }
    if (!dragging) {
        gesture.move(touch->getLocation());
        const Vec2 travel = touch->getLocation() - gesture.getStartLocation();
        // For horizontal scrolling, travel of (12, 5) qualifies and (5, 12) does not; equal travel
        // suits either axis. Travel is measured from the start of the touch, so a gesture that
        // sets off across the axis can still become a drag.
        const bool alongScrollingAxis = (canScrollHorizontally() && std::fabs(travel.x) >= std::fabs(travel.y)) ||
                                        (canScrollVertically() && std::fabs(travel.y) >= std::fabs(travel.x));
        if (!gesture.isDragging() || !alongScrollingAxis) {
            return;
        }
        dragging = true;
        UIControl::cancelTrackingInSubtree(container.get());
        scrollDidStart();
    }
    // Only the latest step is applied, so the content does not jump by the distance covered before
    // the drag began.
    Vec2 delta = touch->getDelta();
    if (!canScrollHorizontally()) {
        delta.x = 0;
    }
    if (!canScrollVertically()) {
        delta.y = 0;
    }
    const Vec2 offset = container->getPosition();
    const Vec2 inside = clamped(offset);
    // Beyond an end the content follows at half speed.
    if (offset.x != inside.x || clamped(offset + delta).x != offset.x + delta.x) {
        delta.x *= 0.5f;
    }
    if (offset.y != inside.y || clamped(offset + delta).y != offset.y + delta.y) {
        delta.y *= 0.5f;
    }
    movedSinceFrame = movedSinceFrame + delta;
    moveContentTo(offset + delta);
}

void ScrollableLayer::touchEnded(engine::Touch* touch)
{
    if (!tracking) {
        return;
    }
    // Must run while tracking is still set, so the last movement counts; it can even start the
    // drag. The release velocity still dates from the latest frame update.
    touchMoved(touch);
    tracking = false;
    gesture.end();
    if (dragging) {
        dragging = false;
        dragDidEnd(velocity);
    } else {
        releasedWithoutDrag();
    }
}

void ScrollableLayer::releasedWithoutDrag()
{
    // Set when the content was caught beyond an end; with no velocity left, only the spring acts.
    moving = clamped(container->getPosition()) != container->getPosition();
}

void ScrollableLayer::touchCancelled(engine::Touch* touch)
{
    touchEnded(touch);
}

void ScrollableLayer::dragDidEnd(const Vec2& releaseVelocity)
{
    velocity = releaseVelocity;
    moving = true;
}

void ScrollableLayer::update(float dt)
{
    if (dt <= 0) {
        return;
    }
    if (dragging) {
        // Averages the old velocity with this frame's: 10 points in 0.02 s is 500 per second, so
        // from rest it becomes 250, then 375. A finger held still halves it every frame, so a
        // pause before release leaves little coasting.
        velocity = velocity * 0.5f + movedSinceFrame * (0.5f / dt);
        movedSinceFrame = Vec2();
        return;
    }
    if (!moving) {
        return;
    }
    const Vec2 offset = container->getPosition();
    const Vec2 inside = clamped(offset);
    Vec2 next = offset + velocity * dt;
    // Without the floor of 0, a frame longer than 0.25 s would reverse the velocity.
    const float keep = std::max(0.0f, 1 - kDeceleration * dt);
    velocity = velocity * keep;
    // Capped so that a long frame lands on the end instead of shooting past it. At 0.05 s the
    // share is 0.6, so 20 points beyond the end become 8.
    const float spring = std::min(1.0f, kSpringRate * dt);
    if (offset.x != inside.x) {
        next.x = offset.x + (inside.x - offset.x) * spring;
        velocity.x = 0;
    }
    if (offset.y != inside.y) {
        next.y = offset.y + (inside.y - offset.y) * spring;
        velocity.y = 0;
    }
    const Vec2 nextInside = clamped(next);
    const bool outside = next != nextInside;
    // The spring covers only a share of the distance each frame, so the last half point is closed
    // at once.
    if (outside && std::fabs(next.x - nextInside.x) < 0.5f && std::fabs(next.y - nextInside.y) < 0.5f) {
        next = nextInside;
    }
    moveContentTo(next);
    const bool slow = std::hypot(velocity.x, velocity.y) < kStopSpeed;
    // Both conditions are needed: content still beyond an end must keep moving although its
    // velocity is zero.
    if (slow && clamped(next) == next) {
        stopMoving();
    }
}
