// platform/engine/Sprite.h
#pragma once

// A picture: a rectangle of a texture (a sprite frame, a whole file, or any rectangle),
// tinted by its displayed colour and opacity and drawn with its blend function, by default
// premultiplied source over. The content size is the untrimmed frame's size; a trimmed frame
// is drawn where it sat in the untrimmed picture. Without a texture it draws nothing.
//
// Sprites do not draw on their own: they hand a quad to the renderer, which batches
// consecutive sprites of one texture into one draw call.

#include "platform/engine/FrameDisplay.h"
#include "platform/engine/GLProgram.h"
#include "platform/engine/GLStateCache.h"
#include "platform/engine/Node.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/Texture2D.h"

#include <string>

namespace engine {


class Sprite : public Node, public FrameDisplay {
public:
    static Sprite* create();
    // A PNG through the texture cache; null when it cannot be loaded.
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null when the sprite-frame cache has no such frame.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    bool initWithSpriteFrame(SpriteFrame* frame);

    Texture2D* getTexture() const { return texture.get(); }
    void setTexture(Texture2D* value);
    // `rect` in points of the texture; the content size becomes its size.
    void setTextureRect(const Rect& rect, bool rotated = false);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect; }
    bool isTextureRectRotated() const { return rectRotated; }

    void setDisplayFrame(Ref* frame) override;
    Ref* getDisplayFrame() const override;
    void setSpriteFrame(SpriteFrame* frame) { setDisplayFrame(frame); }
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setBlendFunc(const BlendFunc& value) { blend = value; }
    const BlendFunc& getBlendFunc() const { return blend; }
    void setFlipX(bool value) { flipX = value; }
    bool isFlipX() const { return flipX; }
    void setFlipY(bool value) { flipY = value; }
    bool isFlipY() const { return flipY; }
    // Replaces the program chosen for the texture's format.
    void setShaderProgram(GLProgram* program) { customProgram = program; }

    void draw(const AffineTransform& nodeToWorld) override;
    // The quad as it would be drawn under `nodeToWorld`.
    V3F_C4B_T2F_Quad makeQuad(const AffineTransform& nodeToWorld) const;

protected:
    Sprite() = default;
    GLProgram* program() const;

private:
    RefPtr<Texture2D> texture;
    mutable RefPtr<SpriteFrame> displayFrame;
    Rect rect;
    bool rectRotated = false;
    Vec2 offset; // where the rectangle's lower-left corner sits in the content box
    BlendFunc blend = kBlendPremultiplied;
    bool flipX = false;
    bool flipY = false;
    RefPtr<GLProgram> customProgram;
};

} // namespace engine
