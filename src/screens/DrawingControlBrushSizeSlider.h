// screens/DrawingControlBrushSizeSlider.h
#pragma once

#include "ui/UIControlSlider.h"

#include "platform/engine/RefPtr.h"
#include "platform/engine/Sprite.h"

// The brush-size slider of the tools bar: a slider with a minus sign left of its track and a plus
// sign right of it (outside the slider's own box), dimmed with the slider when it is disabled.
class DrawingControlBrushSizeSlider : public UIControlSlider {
public:
    static DrawingControlBrushSizeSlider* create();
    bool initWithSprites(engine::Sprite* background, engine::Sprite* thumb, engine::Sprite* progress) override;
    void setEnabled(bool value) override;

    engine::Sprite* getMinusIcon() const { return minusIcon.get(); }
    engine::Sprite* getPlusIcon() const { return plusIcon.get(); }
    // The width of the slider with its two signs.
    float getWidthWithIcons() const;

protected:
    void needsLayout() override;

private:
    DrawingControlBrushSizeSlider() = default;
    bool init() override;

    engine::RefPtr<engine::Sprite> minusIcon;
    engine::RefPtr<engine::Sprite> plusIcon;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
