/*
 * Shows a share of ink as the width of a bar. That width is the only record of the value, so
 * reading the meter divides it by the full width again.
 */
#include "screens/InkMeter.h"

#include "platform/engine/Director.h"

#include <algorithm>

InkMeter* InkMeter::create()
{
    return engine::createAutoreleased<InkMeter>();
}

bool InkMeter::init()
{
    if (!UIControl::init()) {
        return false;
    }
    fullWidth = engine::Director::sharedDirector()->getWinSize().width;
    const engine::Size size(fullWidth, fullWidth * 0.00625f);
    bar = engine::LayerColor::create(engine::Color4B{228, 27, 36, 255}, size.width, size.height);
    addChild(bar.get());
    badge = engine::Sprite::createWithSpriteFrameName("UIAtlas/DrawingToolInkMeter-Badge.png");
    // The badge is optional: without its frame the meter still works.
    if (badge) {
        badge->setAnchorPoint(engine::Vec2(0, 0));
        addChild(badge.get(), 1);
    }
    setContentSize(size);
    return true;
}

void InkMeter::setMeterValue(float value)
{
    // Out-of-range input is clamped, so 1.4 fills the bar; at a full width of 640, 0.25 gives 160.
    const float share = std::max(0.0f, std::min(1.0f, value));
    bar->setContentSize(engine::Size(share * fullWidth, bar->getContentSize().height));
}

float InkMeter::getMeterValue() const
{
    return fullWidth > 0 ? bar->getContentSize().width / fullWidth : 0;
}
