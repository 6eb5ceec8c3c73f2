/*
 * Shows one palette entry as a single child picture on a square node whose side comes from the
 * swatch frame. Setting an entry replaces the picture: the ink's own image comes first, then a
 * tinted disc, and an entry without ink falls back from the tool's empty image to the default one.
 * The square is sized before the first picture is set, because both the fit and the touch test
 * read it.
 */
#include "screens/ColorSwatch.h"

#include "screens/ShopItemImage.h"

#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/Touch.h"

#include <algorithm>

namespace {

constexpr float kHighlightScale = 1.15f;

} // namespace

float ColorSwatch::swatchSize()
{
    const engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().spriteFrameByName(kSwatchFrame);
    // Without the frame in the cache the side is 30, so the node still has an area to fit pictures
    // into and to touch.
    return frame ? frame->getOriginalSize().width : 30;
}

ColorSwatch* ColorSwatch::create()
{
    return engine::createAutoreleased<ColorSwatch>();
}

bool ColorSwatch::init()
{
    if (!engine::Node::init()) {
        return false;
    }
    const float side = swatchSize();
    setContentSize(engine::Size(side, side));
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    // Starts as an empty swatch; the blank asset name goes through the same fallback as a missing
    // picture.
    setInventoryVO(CSMInventoryItemVO(), std::string());
    return true;
}

void ColorSwatch::setInventoryVO(const CSMInventoryItemVO& ink, const std::string& emptyAsset)
{
    item = ink;
    if (picture) {
        picture->removeFromParentAndCleanup(true);
        picture = nullptr;
    }
    if (item.isSet()) {
        picture = ShopItemImage::create(item.assetSmall);
        if (!picture) {
            picture = engine::Sprite::createWithSpriteFrameName(kSwatchFrame);
            if (picture) {
                // The colour is packed as red, green, blue from the high byte down: 0xFF8000 gives
                // 255, 128 and 0.
                const uint32_t rgb = uint32_t(item.hexColor);
                picture->setColor(engine::Color3B{uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)});
            }
        }
    } else {
        picture = ShopItemImage::create(emptyAsset);
        if (!picture) {
            picture = engine::Sprite::createWithSpriteFrameName(kEmptyFrame);
        }
    }
    if (picture) {
        const float side = getContentSize().width;
        const engine::Size own = picture->getContentSize();
        const float larger = std::max(own.width, own.height);
        // Pictures are only shrunk, never enlarged: a 60 by 40 picture on a side of 30 gets scale
        // 0.5, a 20 by 20 one keeps its size.
        if (larger > side) {
            picture->setScale(side / larger);
        }
        picture->setPosition(side / 2, side / 2);
        addChild(picture.get(), 1);
    }
}

void ColorSwatch::setHighlighted(bool value)
{
    highlighted = value;
    if (picture) {
        const float side = getContentSize().width;
        const engine::Size own = picture->getContentSize();
        // The fit is worked out again from the unscaled content size, so repeated calls don't
        // multiply up. A 60 wide picture on a side of 30 gets 0.5 * 1.15 = 0.575 when highlighted
        // and 0.5 again afterwards.
        const float fit = std::max(own.width, own.height) > side ? side / std::max(own.width, own.height) : 1.0f;
        picture->setScale(fit * (value ? kHighlightScale : 1.0f));
    }
}

bool ColorSwatch::isTouchInside(const engine::Touch* touch) const
{
    const engine::Vec2 at = convertTouchToNodeSpace(touch);
    const engine::Size size = getContentSize();
    // The edges count as inside. The test uses the node's own square, so highlighting, which
    // scales only the picture, leaves the touch area unchanged.
    return at.x >= 0 && at.y >= 0 && at.x <= size.width && at.y <= size.height;
}
