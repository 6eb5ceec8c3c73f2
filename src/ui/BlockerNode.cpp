/*
 * Covers an area, claims the touches that begin in it and posts a notification when one is
 * released inside. Both forms share `initLayer` and then add the one child they show, a colour
 * layer or a stretched picture, so the other member stays null. Colour and opacity are set on the
 * blocker and reach that child through the cascade.
 */
#include "ui/BlockerNode.h"

#include "platform/engine/Director.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Touch.h"
#include "platform/engine/TouchDispatcher.h"

const char* const kBlockerClickedNotification = "GameboardNotification_BlockerClicked";

BlockerNode* BlockerNode::create(const engine::Color4B& color, int touchPriority)
{
    return engine::createAutoreleased<BlockerNode>(color, touchPriority);
}

BlockerNode* BlockerNode::createWithSpriteFrameName(const std::string& frameName, const engine::Size& size,
                                                    int touchPriority)
{
    return engine::createAutoreleased<BlockerNode>(frameName, size, touchPriority);
}

bool BlockerNode::initLayer(const engine::Size& size, int touchPriority)
{
    if (!Layer::init()) {
        return false;
    }
    // This runs before either child exists, which is why `setContentSize` checks both for null.
    setContentSize(size);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    // Registration reads the priority, so it is set before touches are enabled.
    setTouchPriority(touchPriority);
    setTouchEnabled(true);
    return true;
}

bool BlockerNode::init(const engine::Color4B& color, int touchPriority)
{
    const engine::Size size = engine::Director::sharedDirector()->getWinSize();
    if (!initLayer(size, touchPriority)) {
        return false;
    }
    // White, tinted by the blocker's own colour through the cascade.
    colorLayer = engine::LayerColor::create(engine::color4B(255, 255, 255, 255), size.width, size.height);
    addChild(colorLayer.get());
    // The alpha goes in separately as the opacity: (0, 0, 0, 128) turns the white layer black and
    // shows it at opacity 128.
    Node::setColor(engine::color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

bool BlockerNode::init(const std::string& frameName, const engine::Size& size, int touchPriority)
{
    engine::Scale9Sprite* picture = engine::Scale9Sprite::createWithSpriteFrameName(frameName);
    // A missing frame ends here, before any touch set-up is done.
    if (!picture || !initLayer(size, touchPriority)) {
        return false;
    }
    background = picture;
    background->setAnchorPoint(engine::Vec2(0, 0));
    background->setPreferredSize(size);
    background->setVisible(false);
    addChild(background.get());
    return true;
}

void BlockerNode::setContentSize(const engine::Size& size)
{
    Layer::setContentSize(size);
    if (colorLayer) {
        colorLayer->setContentSize(size);
    }
    if (background) {
        background->setPreferredSize(size);
    }
}

void BlockerNode::setBackgroundVisible(bool visible)
{
    if (background) {
        background->setVisible(visible);
    }
}

bool BlockerNode::isBackgroundVisible() const
{
    return background && background->isVisible();
}

void BlockerNode::registerWithTouchDispatcher()
{
    // The last argument makes the dispatcher swallow the touches this layer claims.
    engine::Director::sharedDirector()->getTouchDispatcher().addTargetedDelegate(this, getTouchPriority(), true);
}

bool BlockerNode::contains(const engine::Touch* touch) const
{
    // Testing in the blocker's own space takes its position, anchor and scale into account.
    const engine::Vec2 local = convertTouchToNodeSpace(touch);
    const engine::Size& size = getContentSize();
    return engine::Rect(0, 0, size.width, size.height).containsPoint(local);
}

bool BlockerNode::touchBegan(engine::Touch* touch)
{
    // A node under a hidden parent still counts as visible itself, so all ancestors are checked. A
    // blocker that cannot be seen on screen for this reason lets the touch pass.
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return contains(touch);
}

void BlockerNode::touchEnded(engine::Touch* touch)
{
    // A touch dragged off the blocker before release posts nothing, though it stayed swallowed.
    if (contains(touch)) {
        engine::NotificationCenter::sharedNotificationCenter()->postNotification(kBlockerClickedNotification);
    }
}
