// ui/GestureToggleButton.h
#pragma once

// A button that toggles its selected state each time it is pressed (touch up inside), before it
// reports the press, so handlers read the new state. Its looks per state are those of a button:
// normal, highlighted and selected images, and an icon that can be replaced.

#include "ui/UIControlButton.h"

class GestureToggleButton : public UIControlButton {
public:
    static GestureToggleButton* create();
    void touchEnded(engine::Touch* touch) override;

protected:
    GestureToggleButton() = default;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
