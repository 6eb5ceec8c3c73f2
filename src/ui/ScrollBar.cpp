/*
 * Turns view length, content length and offset into the size and place of a thumb within the bar.
 * The bar's length is kept as its content size; changing it leaves the thumb as it was until the
 * next update.
 */
#include "ui/ScrollBar.h"

#include <algorithm>

ScrollBar* ScrollBar::create(bool isHorizontal, float length, float barThickness)
{
    return engine::createAutoreleased<ScrollBar>(isHorizontal, length, barThickness);
}

bool ScrollBar::init(bool isHorizontal, float length, float barThickness)
{
    if (!Node::init()) {
        return false;
    }
    horizontal = isHorizontal;
    thickness = barThickness;
    thumb = engine::LayerColor::create(engine::color4B(0, 0, 0, 110), thickness, thickness);
    addChild(thumb.get());
    setCascadeOpacityEnabled(true);
    setLength(length);
    setVisible(false);
    return true;
}

void ScrollBar::setLength(float length)
{
    setContentSize(horizontal ? engine::Size(length, thickness) : engine::Size(thickness, length));
}

void ScrollBar::update(float viewLength, float contentLength, float offset)
{
    // Also keeps both divisors below, the content length and the travel, above zero.
    if (contentLength <= viewLength || contentLength <= 0) {
        setVisible(false);
        return;
    }
    setVisible(true);
    const float barLength = horizontal ? getContentSize().width : getContentSize().height;
    // For a bar and view of 100, content of 400 and offset 150, the thumb is 25 long, the fraction
    // 150 / 300 = 0.5 and the start 37.5.
    const float thumbLength = std::max(thickness, barLength * viewLength / contentLength);
    const float travel = contentLength - viewLength;
    // Content dragged beyond an end leaves the thumb at the end of the bar.
    const float fraction = std::min(1.0f, std::max(0.0f, offset / travel));
    const float start = (barLength - thumbLength) * fraction;
    if (horizontal) {
        thumb->changeWidthAndHeight(thumbLength, thickness);
        thumb->setPosition(start, 0);
    } else {
        // The view's top is the start of vertical content.
        thumb->changeWidthAndHeight(thickness, thumbLength);
        thumb->setPosition(0, barLength - thumbLength - start);
    }
}
