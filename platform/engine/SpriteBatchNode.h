// platform/engine/SpriteBatchNode.h
#pragma once

// A parent for many sprites of one texture, drawn as one batch. The renderer batches
// consecutive quads of a texture anyway; this node keeps its children on its texture (a
// child of another texture is refused) so the whole group stays one draw call.

#include "platform/engine/Node.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Texture2D.h"

#include <string>

namespace engine {

class SpriteBatchNode : public Node {
public:
    static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned capacity = 29);
    static SpriteBatchNode* create(const std::string& file, unsigned capacity = 29);

    Texture2D* getTexture() const { return texture.get(); }
    // Only sprites of the batch's texture are taken.
    void addChild(Node* child, int zOrder, int tag) override;
    using Node::addChild;

private:
    SpriteBatchNode() = default;
    RefPtr<Texture2D> texture;
};

} // namespace engine
