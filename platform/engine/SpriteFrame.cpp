/*
 * Stores an atlas picture's geometry in pixels and converts it to points on request, using the
 * scale recorded at creation.
 */
#include "platform/engine/SpriteFrame.h"

#include "platform/engine/Director.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                                 const Vec2& offsetInPixels, const Size& originalSizeInPixels)
{
    SpriteFrame* frame = new SpriteFrame();
    frame->texture = texture;
    frame->rectInPixels = rectInPixels;
    frame->rotated = rotated;
    frame->offsetInPixels = offsetInPixels;
    // An original size without two positive sides means untrimmed, so the rectangle's own size
    // stands in.
    frame->originalSizeInPixels = originalSizeInPixels.width > 0 && originalSizeInPixels.height > 0
                                      ? originalSizeInPixels
                                      : rectInPixels.size;
    // Recorded once: a later change of the director's scale does not alter this frame's points. A
    // width of 64 pixels at scale 2 stays 32 points.
    frame->scale = Director::sharedDirector()->getContentScaleFactor();
    frame->autorelease();
    return frame;
}

Rect SpriteFrame::getRect() const
{
    return Rect(rectInPixels.origin.x / scale, rectInPixels.origin.y / scale, rectInPixels.size.width / scale,
                rectInPixels.size.height / scale);
}

Size SpriteFrame::getOriginalSize() const
{
    return Size(originalSizeInPixels.width / scale, originalSizeInPixels.height / scale);
}

} // namespace engine
