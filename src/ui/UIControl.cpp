/*
 * Turns raw touches into highlight changes and target-action events, the common ground of the
 * controls. A touch accepted in touchBegan sets `tracking`, and moves, the end and cancelling do
 * nothing without that flag. The geometry tests decide whether the finger counts as inside, while
 * sendActionsForControlEvents carries every report to the registered pairs. Handlers may change
 * the control, its wirings or the node tree, so tracking is settled before an end or a cancel is
 * reported, and the loops that call out work on copies.
 */
#include "ui/UIControl.h"

#include "ui/TouchPriority.h"

#include "platform/engine/ClippingRectNode.h"
#include "platform/engine/Touch.h"

using engine::Node;
using engine::Ref;
using engine::RefPtr;
using engine::Touch;

UIControl* UIControl::create()
{
    return engine::createAutoreleased<UIControl>();
}

UIControl::UIControl() : gesture(this) {}

bool UIControl::init()
{
    if (!Layer::init()) {
        return false;
    }
    setContentSize(engine::Size());
    setTouchPriority(kTouchPriorityControl);
    setTouchEnabled(true);
    return true;
}

// --- States

void UIControl::setEnabled(bool value)
{
    // Cancelled before the flag changes, so handlers of the cancel event still find the control
    // enabled.
    if (!value) {
        cancelTracking();
    }
    enabled = value;
    needsLayout();
}

void UIControl::setSelected(bool value)
{
    selected = value;
    needsLayout();
}

void UIControl::setHighlighted(bool value)
{
    highlighted = value;
    needsLayout();
}

ControlState UIControl::getState() const
{
    if (!enabled) {
        return ControlState::Disabled;
    }
    if (highlighted) {
        return ControlState::Highlighted;
    }
    if (selected) {
        return ControlState::Selected;
    }
    return ControlState::Normal;
}

// --- Events

void UIControl::addTargetWithActionForControlEvents(Ref* target, ControlHandler handler, unsigned events)
{
    // A pair already registered only gains the new bits: touch-down (1) and later touch-up-inside
    // (32) make one wiring with mask 33, so no event reaches the same pair twice.
    for (const auto& wiring : wirings) {
        if (!wiring->removed && wiring->target == target && wiring->handler == handler) {
            wiring->events |= events;
            return;
        }
    }
    // Held by shared pointer so that a send in progress, working on a copied list, sees later
    // changes to the same wiring.
    wirings.push_back(std::make_shared<Wiring>(Wiring{target, handler, events}));
}

void UIControl::removeTargetWithActionForControlEvents(Ref* target, ControlHandler handler, unsigned events)
{
    for (auto it = wirings.begin(); it != wirings.end();) {
        Wiring& wiring = **it;
        if (wiring.target == target && wiring.handler == handler) {
            // Only the given bits go: mask 33 less touch-down (1) leaves 32, and the wiring stays
            // until its mask is empty.
            wiring.events &= ~events;
        }
        if (wiring.events == 0) {
            // Marked before erasing, because a running send may still hold this wiring in its
            // snapshot and checks the mark before calling.
            wiring.removed = true;
            it = wirings.erase(it);
        } else {
            ++it;
        }
    }
}

void UIControl::removeAllTargets(Ref* target)
{
    for (auto it = wirings.begin(); it != wirings.end();) {
        if ((*it)->target == target) {
            (*it)->removed = true;
            it = wirings.erase(it);
        } else {
            ++it;
        }
    }
}

void UIControl::sendActionsForControlEvents(unsigned events)
{
    RefPtr<UIControl> self(this);
    // Handlers may add or remove wirings, which would upset a loop over the member itself. A pair
    // first added during a send is not in the copy and waits for the next one.
    const std::vector<std::shared_ptr<Wiring>> snapshot = wirings;
    // One call for each set bit, lowest first: a mask of 10 reports drag-inside (2) to all its
    // pairs, then drag-enter (8). The test for zero ends the loop when the bit is shifted out at
    // the top.
    for (unsigned bit = 1; bit != 0 && bit <= events; bit <<= 1) {
        if ((events & bit) == 0) {
            continue;
        }
        for (const auto& wiring : snapshot) {
            if (!wiring->removed && (wiring->events & bit) != 0) {
                (wiring->target->*(wiring->handler))(this, bit);
            }
        }
    }
}

// --- Touches

bool UIControl::isTouchInside(const Touch* touch) const
{
    const engine::Vec2 local = convertTouchToNodeSpace(touch);
    const engine::Size& size = getContentSize();
    return engine::Rect(0, 0, size.width, size.height).containsPoint(local);
}

bool UIControl::isTouchInsideClipping(const Touch* touch) const
{
    for (const Node* node = getParent(); node; node = node->getParent()) {
        const auto* clip = dynamic_cast<const engine::ClippingRectNode*>(node);
        if (!clip || !clip->isClippingEnabled()) {
            continue;
        }
        // Each clipping node is tested in its own space, so scaled or moved ancestors need no
        // extra arithmetic. One miss is enough to refuse.
        const engine::Vec2 local = clip->convertTouchToNodeSpace(touch);
        const engine::Size& size = clip->getContentSize();
        if (!engine::Rect(0, 0, size.width, size.height).containsPoint(local)) {
            return false;
        }
    }
    return true;
}

bool UIControl::canTakeTouches() const
{
    if (!enabled || !isRunning()) {
        return false;
    }
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
        const auto* control = dynamic_cast<const UIControl*>(node);
        if (control && !control->isEnabled()) {
            return false;
        }
    }
    return true;
}

void UIControl::setHoldSeconds(float seconds)
{
    gesture.setHold(seconds, [this] { sendActionsForControlEvents(kControlEventTouchHold); });
}

bool UIControl::touchBegan(Touch* touch)
{
    // The tracking test makes the control refuse a second finger while it follows the first.
    if (tracking || !canTakeTouches() || !isTouchInside(touch) || !isTouchInsideClipping(touch)) {
        return false;
    }
    tracking = true;
    touchWasInside = true;
    gesture.begin(touch->getLocation());
    setHighlighted(true);
    // Sent last, with tracking and gesture already set up, so a handler that disables the control
    // gets a proper cancel. The touch is still taken, and its later moves are ignored.
    sendActionsForControlEvents(kControlEventTouchDown);
    return true;
}

void UIControl::touchMoved(Touch* touch)
{
    if (!tracking) {
        return;
    }
    gesture.move(touch->getLocation());
    const bool inside = isTouchInside(touch) && isTouchInsideClipping(touch);
    // Compared with the highlight itself, not with `touchWasInside`, so a highlight changed by the
    // program in mid-touch is brought back in line with the finger.
    if (inside != highlighted) {
        setHighlighted(inside);
    }
    // Sliding off gives drag-outside (4) with drag-exit (16), a mask of 20; the enter or exit bit
    // is added only on the move that crosses the edge.
    unsigned events = inside ? kControlEventTouchDragInside : kControlEventTouchDragOutside;
    if (inside != touchWasInside) {
        events |= inside ? kControlEventTouchDragEnter : kControlEventTouchDragExit;
        touchWasInside = inside;
    }
    sendActionsForControlEvents(events);
}

void UIControl::touchEnded(Touch* touch)
{
    if (!tracking) {
        return;
    }
    // Cleared before the report, so a handler that disables or removes the control does not add a
    // cancel to the finished touch.
    tracking = false;
    gesture.end();
    const bool inside = isTouchInside(touch) && isTouchInsideClipping(touch);
    setHighlighted(false);
    sendActionsForControlEvents(inside ? kControlEventTouchUpInside : kControlEventTouchUpOutside);
}

void UIControl::touchCancelled(Touch*)
{
    cancelTracking();
}

void UIControl::cancelTracking()
{
    if (!tracking) {
        return;
    }
    tracking = false;
    gesture.end();
    setHighlighted(false);
    sendActionsForControlEvents(kControlEventTouchCancel);
}

void UIControl::cancelTrackingInSubtree(Node* node)
{
    if (!node) {
        return;
    }
    RefPtr<Node> keep(node);
    if (auto* control = dynamic_cast<UIControl*>(node)) {
        control->cancelTracking();
    }
    // Copied with references held, since cancel handlers may add, remove or release children
    // during the walk.
    const std::vector<RefPtr<Node>> children = node->getChildren();
    for (const RefPtr<Node>& child : children) {
        cancelTrackingInSubtree(child.get());
    }
}

void UIControl::onExit()
{
    cancelTracking();
    Layer::onExit();
}
