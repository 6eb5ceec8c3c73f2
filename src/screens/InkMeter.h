// screens/InkMeter.h
#pragma once

#include "ui/UIControl.h"

#include "platform/engine/LayerColor.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Sprite.h"

// The thin red bar that shows how much ink is left once the drawing track is nearly full, with a
// badge at its left end. Its full width is the window width when it was made.
class InkMeter : public UIControl {
public:
    static InkMeter* create();
    bool init() override;

    // The bar's width as a share (0 to 1) of the full width.
    void setMeterValue(float value);
    float getMeterValue() const;
    engine::LayerColor* getBar() const { return bar.get(); }

private:
    InkMeter() = default;

    engine::RefPtr<engine::LayerColor> bar;
    engine::RefPtr<engine::Sprite> badge;
    float fullWidth = 0;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
