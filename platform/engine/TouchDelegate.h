// platform/engine/TouchDelegate.h
#pragma once

// A receiver of single touches from the touch dispatcher. It claims a touch by returning true
// from `touchBegan`, and then, and only then, gets that touch's moves and its end or cancel.

namespace engine {

class Touch;

class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    virtual bool touchBegan(Touch* touch);
    virtual void touchMoved(Touch* touch);
    virtual void touchEnded(Touch* touch);
    virtual void touchCancelled(Touch* touch);
};

} // namespace engine
