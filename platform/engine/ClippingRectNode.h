// platform/engine/ClippingRectNode.h
#pragma once

// A node whose subtree is cut to its content box (on the window, in its world position).
// Clips nest: inside another clipping node the visible part is the intersection of both.
// The box is taken as the axis-aligned bounds of the transformed content box.

#include "platform/engine/Node.h"

namespace engine {

class ClippingRectNode : public Node {
public:
    static ClippingRectNode* create(const Size& size);

    void setClippingEnabled(bool value) { clipping = value; }
    bool isClippingEnabled() const { return clipping; }

    void visit(const AffineTransform& parentToWorld) override;
    using Node::visit;

private:
    ClippingRectNode() = default;
    bool clipping = true;
};

} // namespace engine
