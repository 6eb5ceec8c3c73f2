// ui/UIList.h
#pragma once

// A node that lays its children out in a row (left to right) or a column (top to bottom), in
// their drawing order, with `spacing` between neighbours, `padding` around each child and
// `margins` between the list's edge and its children. Every child takes part, hidden ones too,
// so hiding a child keeps its place. Children are placed by their bounding boxes, so their
// anchors and scales are respected; across the list they line up at the start, the centre
// (default) or the end.
//
// The content size wraps the laid-out children. The list lays itself out when a child is added
// or removed; after a child changes size, call `updateLayout`.

#include "platform/engine/Node.h"

struct UIInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
    UIInsets() = default;
    UIInsets(float all) : left(all), top(all), right(all), bottom(all) {}
    UIInsets(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
};

class UIList : public engine::Node {
public:
    enum class Orientation { Horizontal, Vertical };
    enum class Alignment { Start, Center, End };

    static UIList* create(Orientation orientation, float spacing = 0);
    using engine::Node::init;
    bool init(Orientation orientation, float spacing);

    void setOrientation(Orientation value);
    Orientation getOrientation() const { return orientation; }
    void setSpacing(float value);
    float getSpacing() const { return spacing; }
    void setMargins(const UIInsets& value);
    const UIInsets& getMargins() const { return margins; }
    void setPadding(const UIInsets& value);
    const UIInsets& getPadding() const { return padding; }
    // Across the list: for a row, Start is the bottom; for a column, the left.
    void setAlignment(Alignment value);

    void addChild(engine::Node* child, int zOrder, int tag) override;
    using engine::Node::addChild;
    void removeChild(engine::Node* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void updateLayout();

protected:
    UIList() = default;

private:
    Orientation orientation = Orientation::Vertical;
    Alignment alignment = Alignment::Center;
    float spacing = 0;
    UIInsets margins;
    UIInsets padding;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
