// ui/ScrollBar.h
#pragma once

// The thin bar at the edge of a scrolling view that shows which part of the content is in
// view: its thumb is as long, relative to the bar, as the view is relative to the content (never
// shorter than its thickness), and sits where the view is. It hides while everything fits.

#include "platform/engine/LayerColor.h"
#include "platform/engine/Node.h"
#include "platform/engine/RefPtr.h"

class ScrollBar : public engine::Node {
public:
    static constexpr float kDefaultThickness = 3;

    static ScrollBar* create(bool horizontal, float length, float thickness = kDefaultThickness);
    using engine::Node::init;
    bool init(bool horizontal, float length, float thickness);

    // `offset` is how far the view has moved into the content, from 0 to content − view.
    using engine::Node::update;
    void update(float viewLength, float contentLength, float offset);
    void setLength(float length);
    bool isHorizontal() const { return horizontal; }
    engine::LayerColor* getThumb() const { return thumb.get(); }

private:
    ScrollBar() = default;

    engine::RefPtr<engine::LayerColor> thumb;
    bool horizontal = true;
    float thickness = kDefaultThickness;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
