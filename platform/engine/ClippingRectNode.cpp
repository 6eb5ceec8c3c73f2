/*
 * Wraps the normal node visit in a scissor push and pop.
 */
#include "platform/engine/ClippingRectNode.h"

#include "platform/engine/ScissorStack.h"

namespace engine {

ClippingRectNode* ClippingRectNode::create(const Size& size)
{
    auto* node = new ClippingRectNode();
    node->init();
    node->setContentSize(size);
    node->autorelease();
    return node;
}

void ClippingRectNode::visit(const AffineTransform& parentToWorld)
{
    if (!isVisible() || !clipping) {
        Node::visit(parentToWorld);
        return;
    }
    const AffineTransform toWorld = parentToWorld.after(nodeToParentTransform());
    const Size& size = getContentSize();
    ScissorStack& scissors = ScissorStack::shared();
    // The content box is in this node's own space, so it needs toWorld, while Node::visit still
    // takes the parent's transform. Without the matching pop the clip would stay on for nodes
    // visited later.
    scissors.push(toWorld.apply(Rect(0, 0, size.width, size.height)));
    Node::visit(parentToWorld);
    scissors.pop();
}

} // namespace engine
