/*
 * Arranges child nodes along one axis in two passes: the first adds up the padded boxes to get the
 * list's own size, the second walks a cursor through that size and places each child. The setters
 * and child overrides apply their change first and then rerun the whole layout, so no measurement
 * is kept between runs.
 */
#include "ui/UIList.h"

#include <algorithm>

using engine::Node;
using engine::Rect;
using engine::RefPtr;
using engine::Vec2;

UIList* UIList::create(Orientation orientation, float spacing)
{
    return engine::createAutoreleased<UIList>(orientation, spacing);
}

// Lays nothing out yet; the first setter call, added child or removal computes the content size.
bool UIList::init(Orientation value, float gap)
{
    orientation = value;
    spacing = gap;
    return Node::init();
}

void UIList::setOrientation(Orientation value)
{
    orientation = value;
    updateLayout();
}

void UIList::setSpacing(float value)
{
    spacing = value;
    updateLayout();
}

void UIList::setMargins(const UIInsets& value)
{
    margins = value;
    updateLayout();
}

void UIList::setPadding(const UIInsets& value)
{
    padding = value;
    updateLayout();
}

void UIList::setAlignment(Alignment value)
{
    alignment = value;
    updateLayout();
}

void UIList::addChild(Node* child, int zOrder, int tag)
{
    Node::addChild(child, zOrder, tag);
    updateLayout();
}

// The base call comes first so that the removed child no longer counts and its neighbours close
// the gap.
void UIList::removeChild(Node* child, bool cleanup)
{
    Node::removeChild(child, cleanup);
    updateLayout();
}

void UIList::removeAllChildrenWithCleanup(bool cleanup)
{
    Node::removeAllChildrenWithCleanup(cleanup);
    updateLayout();
}

void UIList::updateLayout()
{
    const std::vector<RefPtr<Node>>& children = getChildren();
    const bool row = orientation == Orientation::Horizontal;
    // Slots: each child's box grown by the padding.
    float along = 0;
    float across = 0;
    for (const RefPtr<Node>& child : children) {
        const Rect box = child->boundingBox();
        along += row ? box.size.width + padding.left + padding.right : box.size.height + padding.top + padding.bottom;
        across = std::max(across, row ? box.size.height + padding.top + padding.bottom
                                      : box.size.width + padding.left + padding.right);
    }
    // Three children with spacing 5 add 10. The test also keeps the unsigned size of an empty list
    // from wrapping; such a list is as large as its margins.
    if (children.size() > 1) {
        along += spacing * float(children.size() - 1);
    }
    const float width = row ? margins.left + along + margins.right : margins.left + across + margins.right;
    const float height = row ? margins.bottom + across + margins.top : margins.bottom + along + margins.top;
    setContentSize(engine::Size(width, height));

    // A column counts down from its top edge. Two children 10 high with spacing 5, no padding and
    // no margins give height 25: the cursor goes 25, 15 (first child), 10, 0 (second child).
    float cursor = row ? margins.left : height - margins.top;
    for (const RefPtr<Node>& child : children) {
        const Rect box = child->boundingBox();
        // Adding this offset back below puts the box, not the anchor point, into the slot.
        const Vec2 boxToPosition = child->getPosition() - box.origin;
        const float slotAcross = row ? box.size.height + padding.top + padding.bottom
                                     : box.size.width + padding.left + padding.right;
        // Not negative, since `across` is the largest slot: with 40 across and a slot of 30, the
        // shift is 0, 5 or 10.
        const float free = across - slotAcross;
        const float shift = alignment == Alignment::Start ? 0 : alignment == Alignment::Center ? free / 2 : free;
        Vec2 origin;
        if (row) {
            origin = Vec2(cursor + padding.left, margins.bottom + shift + padding.bottom);
            cursor += box.size.width + padding.left + padding.right + spacing;
        } else {
            cursor -= box.size.height + padding.top + padding.bottom;
            origin = Vec2(margins.left + shift + padding.left, cursor + padding.bottom);
            cursor -= spacing;
        }
        child->setPosition(origin + boxToPosition);
    }
}
