/*
 * Lays out ink swatches inside a clipped, scrollable area and moves that area by hand or by its
 * own momentum. New data rebuilds the swatches and a new height changes the clip; both then cap
 * the scroll offset and reposition the content, since the offset alone decides where the content
 * node sits. While dragging is set, the caller drives the offset directly and update stands aside;
 * after touchEnd, update integrates the shared offset and velocity until they settle.
 */
#include "screens/DrawingControlInventoryColors.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kStep = 0.01f;
// A long frame is caught up with at most this many steps.
constexpr int kMaxStepsPerFrame = 20;
// Below this speed, in units per second, motion may end; damping alone would approach zero without
// promptly reaching it.
constexpr float kStopSpeed = 0.5f;

} // namespace

DrawingControlInventoryColors* DrawingControlInventoryColors::create(float width)
{
    return engine::createAutoreleased<DrawingControlInventoryColors>(width);
}

bool DrawingControlInventoryColors::init(float gridWidth)
{
    if (!engine::Node::init()) {
        return false;
    }
    width = gridWidth;
    divider = engine::LayerColor::create(engine::Color4B{236, 236, 236, 255}, width, 0);
    addChild(divider.get(), 0);
    clip = engine::ClippingRectNode::create(engine::Size(width, 0));
    addChild(clip.get(), 1);
    content = engine::Node::create();
    clip->addChild(content.get());
    scrollBar = ScrollBar::create(false, 0);
    addChild(scrollBar.get(), 2);
    setContentSize(engine::Size(width, 0));
    return true;
}

void DrawingControlInventoryColors::setInventoryData(const std::vector<CSMInventoryItemVO>& list, const std::string& asset)
{
    inks = list;
    content->removeAllChildrenWithCleanup(true);
    swatches.clear();
    // Rounds up to whole rows: 23 inks give (23 + 9) / 10 = 3 rows, so 30 swatches, the last 7
    // holding a default item. An empty list gives no rows.
    const size_t rows = (inks.size() + kColumns - 1) / kColumns;
    for (size_t i = 0; i < rows * kColumns; ++i) {
        ColorSwatch* swatch = ColorSwatch::create();
        swatch->setInventoryVO(i < inks.size() ? inks[i] : CSMInventoryItemVO(), asset);
        content->addChild(swatch);
        swatches.emplace_back(swatch);
    }
    layoutSwatches();
    divider->setVisible(!inks.empty());
}

void DrawingControlInventoryColors::layoutSwatches()
{
    const float side = ColorSwatch::swatchSize();
    // Spacing shrinks to zero rather than letting swatches overlap. With width 320 and side 24 it
    // is (320 - 252) / 10 = 6.8, the row height is 30.8 and the left margin is (320 - 240 - 61.2)
    // / 2 = 9.4.
    const float spacing = std::max(0.0f, (width - 10.5f * side) / 10);
    const float rowHeight = side + std::max(spacing, side * 0.2f);
    const size_t rows = swatches.size() / kColumns;
    contentHeight = rows * rowHeight;
    const float left = (width - kColumns * side - (kColumns - 1) * spacing) / 2;
    for (size_t i = 0; i < swatches.size(); ++i) {
        const size_t row = i / kColumns;
        const size_t column = i % kColumns;
        swatches[i]->setPosition(left + side / 2 + column * (side + spacing), contentHeight - rowHeight * (row + 0.5f));
    }
    // A shorter list can leave the old offset beyond the new end, so it is capped here. Otherwise
    // the scroll position survives new data.
    scroll = std::min(scroll, getMaxScroll());
    placeContent();
}

ColorSwatch* DrawingControlInventoryColors::getColorSwatchAtIndex(size_t index) const
{
    return index < swatches.size() ? swatches[index].get() : nullptr;
}

bool DrawingControlInventoryColors::containsTouch(const engine::Touch* touch) const
{
    const engine::Vec2 at = convertTouchToNodeSpace(touch);
    return at.x >= 0 && at.x <= width && at.y >= 0 && at.y <= height;
}

ColorSwatch* DrawingControlInventoryColors::swatchAt(const engine::Touch* touch) const
{
    // Clipping hides swatches but does not move them, so one scrolled out of view could still
    // match the touch without this test.
    if (!containsTouch(touch)) {
        return nullptr;
    }
    for (const engine::RefPtr<ColorSwatch>& swatch : swatches) {
        if (swatch->holdsInk() && swatch->isTouchInside(touch)) {
            return swatch.get();
        }
    }
    return nullptr;
}

float DrawingControlInventoryColors::getMaxScroll() const
{
    return std::max(0.0f, contentHeight - height);
}

void DrawingControlInventoryColors::setHeight(float value)
{
    height = std::max(0.0f, value);
    setContentSize(engine::Size(width, height));
    clip->setContentSize(engine::Size(width, height));
    divider->setContentSize(engine::Size(width, height));
    scrollBar->setLength(height);
    scrollBar->setPosition(width - ScrollBar::kDefaultThickness * 2, 0);
    // A taller grid has less to scroll: with content 92.4 high, going from height 60 to 92.4
    // lowers the maximum from 32.4 to 0 and pulls the content back to its top.
    scroll = std::min(scroll, getMaxScroll());
    placeContent();
}

void DrawingControlInventoryColors::placeContent()
{
    // The top row sits at the top edge when the grid is not scrolled.
    content->setPosition(0, height - contentHeight + scroll);
    scrollBar->update(height, contentHeight, scroll);
}

void DrawingControlInventoryColors::setGridYPosition(float y)
{
    // Not clamped, so a drag can pull the content past either end; update brings it back after
    // release.
    scroll = y;
    placeContent();
}

void DrawingControlInventoryColors::resetGridPosition()
{
    velocity = 0;
    pendingTime = 0;
    setGridYPosition(0);
}

void DrawingControlInventoryColors::setVelocityY(float value)
{
    velocity = value;
}

void DrawingControlInventoryColors::touchEnd()
{
    // Velocity is left as the caller last set it, and that becomes the coasting speed. Dropping
    // leftover time makes the coast start on a fresh step.
    dragging = false;
    pendingTime = 0;
}

void DrawingControlInventoryColors::update(float dt)
{
    if (dragging || dt <= 0) {
        return;
    }
    const float top = getMaxScroll();
    if (velocity == 0 && scroll >= 0 && scroll <= top) {
        return;
    }
    // Time short of a full step is carried over: a 0.016 s frame runs one step and keeps 0.006 s,
    // so the motion does not depend on frame rate.
    pendingTime += dt;
    int steps = 0;
    while (pendingTime >= kStep && steps < kMaxStepsPerFrame) {
        pendingTime -= kStep;
        ++steps;
        if (scroll < 0 || scroll > top) {
            const float bound = scroll < 0 ? 0 : top;
            // Past an end, the pull grows with the overshoot and damping is strong. From offset
            // -10 at rest, velocity becomes 25.6, then about 17.5 after damping, and the offset
            // moves to about -9.83.
            velocity += (bound - scroll) * 256 * kStep;
            velocity -= 31.68f * velocity * kStep;
        } else {
            velocity -= 1.2f * velocity * kStep;
        }
        scroll += velocity * kStep;
    }
    // Discards the backlog after a long frame, so it is not replayed over the following frames.
    if (steps == kMaxStepsPerFrame) {
        pendingTime = 0;
    }
    if (std::fabs(velocity) < kStopSpeed && scroll >= 0 && scroll <= top) {
        // Exact zero matters, because the early return above tests for it. Slow motion outside the
        // ends stops only within 0.01 of the bound, so a momentary turn far out does not freeze
        // the grid there.
        velocity = 0;
    } else if (std::fabs(velocity) < kStopSpeed && std::fabs(scroll - std::clamp(scroll, 0.0f, top)) < 0.01f) {
        scroll = std::clamp(scroll, 0.0f, top);
        velocity = 0;
    }
    placeContent();
}
