/*
 * Flips the selection before the base class handles the release; releases outside the button or
 * its clipping change nothing.
 */
#include "ui/GestureToggleButton.h"

GestureToggleButton* GestureToggleButton::create()
{
    return engine::createAutoreleased<GestureToggleButton>();
}

void GestureToggleButton::touchEnded(engine::Touch* touch)
{
    if (isTracking() && isTouchInside(touch) && isTouchInsideClipping(touch)) {
        setSelected(!isSelected());
    }
    UIControlButton::touchEnded(touch);
}
