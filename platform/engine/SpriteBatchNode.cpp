/*
 * Checks children as they are added so that those accepted are sprites sharing the batch's
 * texture; drawing is left to the sprites themselves.
 */
#include "platform/engine/SpriteBatchNode.h"

#include "platform/engine/Sprite.h"
#include "platform/engine/TextureCache.h"

namespace engine {

// The capacity is accepted but ignored.
SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned)
{
    if (!texture) {
        return nullptr;
    }
    auto* batch = new SpriteBatchNode();
    batch->init();
    batch->texture = texture;
    batch->autorelease();
    return batch;
}

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, unsigned capacity)
{
    // An image that fails to load arrives as null, and the result is then null too.
    return createWithTexture(TextureCache::shared().addImage(file), capacity);
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag)
{
    auto* sprite = dynamic_cast<Sprite*>(child);
    // Refusal is silent: the child is simply not added.
    if (!sprite || sprite->getTexture() != texture.get()) {
        return;
    }
    Node::addChild(child, zOrder, tag);
}

} // namespace engine
