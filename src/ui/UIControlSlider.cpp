/*
 * Maps a value in a range to a thumb position along the track, and a finger position back to a
 * value. Changes of value pass through setValue, which clamps and lays out without reporting;
 * slideTo wraps it for touches and reports a real change. The base class decides whether a touch
 * is taken and when tracking ends. A cancelled touch leaves the value where the last slide put it.
 */
#include "ui/UIControlSlider.h"

#include "platform/engine/Sprite.h"
#include "platform/engine/Touch.h"

#include <algorithm>

using engine::Sprite;
using engine::Vec2;

UIControlSlider* UIControlSlider::create(Sprite* background, Sprite* thumb, Sprite* progress)
{
    UIControlSlider* slider = engine::createAutoreleased<UIControlSlider>();
    if (slider && !slider->initWithSprites(background, thumb, progress)) {
        return nullptr;
    }
    return slider;
}

bool UIControlSlider::initWithSprites(Sprite* backgroundSprite, Sprite* thumbSprite, Sprite* progressSprite)
{
    if (!backgroundSprite || !thumbSprite) {
        return false;
    }
    background = backgroundSprite;
    thumb = thumbSprite;
    progress = progressSprite;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    const engine::Size track = background->getContentSize();
    const engine::Size knob = thumb->getContentSize();
    // A 200 by 10 track with a 30 by 30 thumb makes a box of 200 by 30.
    setContentSize(engine::Size(track.width, std::max(track.height, knob.height)));
    // Anchored at the left middle, so x = 0 is the track's start and the progress bar grows
    // rightwards when scaled.
    background->setAnchorPoint(Vec2(0, 0.5f));
    addChild(background.get(), 0);
    if (progress) {
        progress->setAnchorPoint(Vec2(0, 0.5f));
        addChild(progress.get(), 1);
    }
    thumb->setAnchorPoint(Vec2(0.5f, 0.5f));
    addChild(thumb.get(), 2);
    needsLayout();
    return true;
}

void UIControlSlider::setMinimumValue(float minimum)
{
    minimumValue = minimum;
    // A minimum above the maximum pushes the maximum up: 0 to 1 with a new minimum of 3 becomes 3
    // to 3. Setting the value again then brings it into the range.
    maximumValue = std::max(maximumValue, minimum);
    setValue(value);
}

void UIControlSlider::setMaximumValue(float maximum)
{
    maximumValue = maximum;
    // The mirror case: a maximum of -2 on a range of 0 to 1 pulls the minimum down to -2.
    minimumValue = std::min(minimumValue, maximum);
    setValue(value);
}

void UIControlSlider::setValue(float newValue)
{
    value = std::min(maximumValue, std::max(minimumValue, newValue));
    needsLayout();
}

void UIControlSlider::setDisabledThumb(Sprite* sprite)
{
    if (disabledThumb) {
        disabledThumb->removeFromParentAndCleanup(true);
    }
    disabledThumb = sprite;
    if (disabledThumb) {
        disabledThumb->setAnchorPoint(Vec2(0.5f, 0.5f));
        // Shares the thumb's level, as needsLayout shows only one of the two.
        addChild(disabledThumb.get(), 2);
    }
    needsLayout();
}

void UIControlSlider::needsLayout()
{
    // State and value setters can lead here before initWithSprites has supplied the sprites.
    if (!background) {
        return;
    }
    const engine::Size size = getContentSize();
    const float width = background->getContentSize().width;
    const float span = maximumValue - minimumValue;
    // An empty range would divide by zero, so the thumb then rests at the left. For 4 in a range
    // of 0 to 10 the fraction is 0.4, which is x = 80 on a 200-wide track.
    const float fraction = span > 0 ? (value - minimumValue) / span : 0;
    const float y = size.height / 2;
    background->setPosition(0, y);
    if (progress) {
        progress->setPosition(0, y);
        // Scaled from the picture's own width: 80 points from a 50-wide bar is a scale of 1.6. The
        // floor of 1 avoids dividing by zero.
        progress->setScaleX(fraction * width / std::max(1.0f, progress->getContentSize().width));
    }
    const bool showDisabled = disabledThumb && !isEnabled();
    thumb->setVisible(!showDisabled);
    thumb->setPosition(fraction * width, y);
    if (disabledThumb) {
        disabledThumb->setVisible(showDisabled);
        disabledThumb->setPosition(fraction * width, y);
    }
}

bool UIControlSlider::isTouchInside(const engine::Touch* touch) const
{
    const Vec2 local = convertTouchToNodeSpace(touch);
    const engine::Size size = getContentSize();
    // At either end the thumb is centred on the track's edge and half of it sticks out; a 30-wide
    // thumb on a 200-wide track can be touched from -15 to 215.
    const float overhang = thumb->getContentSize().width / 2;
    return engine::Rect(-overhang, 0, size.width + 2 * overhang, size.height).containsPoint(local);
}

float UIControlSlider::valueForTouch(const engine::Touch* touch) const
{
    const float width = background->getContentSize().width;
    const float x = convertTouchToNodeSpace(touch).x;
    // The reverse of the layout, held to the track: on 200 points with a range of 0 to 10, x = 150
    // gives 7.5 and x = 250 gives 10.
    const float fraction = width > 0 ? std::min(1.0f, std::max(0.0f, x / width)) : 0;
    return minimumValue + fraction * (maximumValue - minimumValue);
}

void UIControlSlider::slideTo(const engine::Touch* touch)
{
    const float before = value;
    setValue(valueForTouch(touch));
    // Compared after clamping, so a finger moving on beyond the end of the track reports nothing
    // more.
    if (value != before) {
        sendActionsForControlEvents(kControlEventValueChanged);
    }
}

bool UIControlSlider::touchBegan(engine::Touch* touch)
{
    // The base goes first, so a refused touch never moves the thumb, and touch-down is reported
    // before value-changed.
    if (!UIControl::touchBegan(touch)) {
        return false;
    }
    slideTo(touch);
    return true;
}

void UIControlSlider::touchMoved(engine::Touch* touch)
{
    if (!isTracking()) {
        return;
    }
    // Slides before the base reports, so drag handlers read the new value. If a value-changed
    // handler cancels the touch, the base call does nothing.
    slideTo(touch);
    UIControl::touchMoved(touch);
}

void UIControlSlider::touchEnded(engine::Touch* touch)
{
    if (!isTracking()) {
        return;
    }
    // The last change is made while the slider is still tracking, and the up event follows with
    // the final value in place.
    slideTo(touch);
    UIControl::touchEnded(touch);
}
