// platform/engine/KeypadDelegate.h
#pragma once

// A receiver of the device's back key.

namespace engine {

class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked();
};

} // namespace engine
