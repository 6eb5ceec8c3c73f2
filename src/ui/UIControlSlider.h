// ui/UIControlSlider.h
#pragma once

// A horizontal slider: a track (the background), a progress bar that fills it from the left up
// to the value, and a thumb at the value. The value runs from the minimum to the maximum (both
// may change at any time; the value is kept within them).
//
// A touch on the track or the thumb moves the thumb under the finger and keeps following it
// (the slider is tracking meanwhile); every change of value reports value-changed, and lifting
// the finger reports up-inside or up-outside, after a last value change. The hit area is the
// track widened by half a thumb at both ends and as tall as the taller of track and thumb.
// While disabled the slider shows the disabled thumb, if one is set.

#include "ui/UIControl.h"

#include "platform/engine/RefPtr.h"
#include "platform/engine/Sprite.h"

class UIControlSlider : public UIControl {
public:
    static UIControlSlider* create(engine::Sprite* background, engine::Sprite* thumb, engine::Sprite* progress);
    virtual bool initWithSprites(engine::Sprite* background, engine::Sprite* thumb, engine::Sprite* progress);

    void setMinimumValue(float value);
    float getMinimumValue() const { return minimumValue; }
    void setMaximumValue(float value);
    float getMaximumValue() const { return maximumValue; }
    // Kept within the range; reports no event (a change by the program, not the player).
    void setValue(float value);
    float getValue() const { return value; }
    void setDisabledThumb(engine::Sprite* thumb);

    engine::Sprite* getBackground() const { return background.get(); }
    engine::Sprite* getThumb() const { return thumb.get(); }
    engine::Sprite* getProgress() const { return progress.get(); }

    bool isTouchInside(const engine::Touch* touch) const override;
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;

protected:
    UIControlSlider() = default;
    void needsLayout() override;
    float valueForTouch(const engine::Touch* touch) const;

private:
    // Sets the value from a touch and reports it when it changed.
    void slideTo(const engine::Touch* touch);

    engine::RefPtr<engine::Sprite> background;
    engine::RefPtr<engine::Sprite> thumb;
    engine::RefPtr<engine::Sprite> progress;
    engine::RefPtr<engine::Sprite> disabledThumb;
    float minimumValue = 0;
    float maximumValue = 1;
    float value = 0;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
