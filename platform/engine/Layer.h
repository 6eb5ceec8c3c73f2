// platform/engine/Layer.h
#pragma once

// A window-sized node that can take touches and the back key. With touch enabled it is
// registered with the touch dispatcher while it is running (from enter to exit) by
// `registerWithTouchDispatcher`, which subclasses override to choose priority and swallowing
// (by default: the layer's touch priority, swallowing). The back key reaches it likewise while
// the keypad is enabled.

#include "platform/engine/KeypadDelegate.h"
#include "platform/engine/Node.h"
#include "platform/engine/TouchDelegate.h"

namespace engine {

class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    static Layer* create();
    bool init() override;

    void onEnter() override;
    void onExit() override;

    virtual void registerWithTouchDispatcher();
    void setTouchEnabled(bool value);
    bool isTouchEnabled() const { return touchEnabled; }
    void setTouchPriority(int value);
    int getTouchPriority() const { return touchPriority; }

    void setKeypadEnabled(bool value);
    bool isKeypadEnabled() const { return keypadEnabled; }

private:
    void unregisterTouches();

    bool touchEnabled = false;
    bool keypadEnabled = false;
    int touchPriority = 0;
};

} // namespace engine
