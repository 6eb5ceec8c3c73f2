// platform/engine/SpriteFrame.h
#pragma once

// A picture inside a texture: its rectangle in the texture (pixels, y down from the top row),
// whether the atlas stored it turned a quarter clockwise, and how the trimmed rectangle sits
// in the untrimmed picture (the offset of its centre, y up, and the original size). Points
// are pixels divided by the content scale at creation.

#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Texture2D.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture2D* texture, const Rect& rectInPixels, bool rotated = false,
                               const Vec2& offsetInPixels = Vec2(), const Size& originalSizeInPixels = Size());

    Texture2D* getTexture() const { return texture.get(); }
    const Rect& getRectInPixels() const { return rectInPixels; }
    Rect getRect() const;
    bool isRotated() const { return rotated; }
    Vec2 getOffset() const { return offsetInPixels * (1 / scale); }
    Size getOriginalSize() const;
    const Size& getOriginalSizeInPixels() const { return originalSizeInPixels; }

private:
    SpriteFrame() = default;

    RefPtr<Texture2D> texture;
    Rect rectInPixels;
    bool rotated = false;
    Vec2 offsetInPixels;
    Size originalSizeInPixels;
    float scale = 1;
};

} // namespace engine
