/*
 * Turns a rectangle of a texture into one coloured quad and hands it to the renderer. The creators
 * funnel into initWithTexture, and frames then go through setDisplayFrame, which sets texture,
 * rectangle, offset and content size together. The rectangle, offset and content size are in
 * points; makeQuad converts to texture coordinates at draw time. The display frame is a cache:
 * changing the texture or the rectangle drops it, and getDisplayFrame rebuilds it on demand.
 */
#include "platform/engine/Sprite.h"

#include "platform/engine/Director.h"
#include "platform/engine/GLProgram.h"
#include "platform/engine/ShaderCache.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"

#include <algorithm>
#include <utility>

namespace engine {

Sprite* Sprite::create()
{
    return autoreleaseInitialised(new Sprite(), [](Sprite& s) { return s.init(); });
}

Sprite* Sprite::create(const std::string& file)
{
    Texture2D* texture = TextureCache::shared().addImage(file);
    return texture ? createWithTexture(texture) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    if (!texture) {
        return nullptr;
    }
    const Size size = texture->getContentSize();
    return createWithTexture(texture, Rect(0, 0, size.width, size.height));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    return autoreleaseInitialised(new Sprite(), [&](Sprite& s) { return s.initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    return autoreleaseInitialised(new Sprite(), [&](Sprite& s) { return s.initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::shared().spriteFrameByName(name);
    return frame ? createWithSpriteFrame(frame) : nullptr;
}

bool Sprite::init()
{
    return initWithTexture(nullptr, Rect(), false);
}

bool Sprite::initWithTexture(Texture2D* value, const Rect& textureRect, bool rotated)
{
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    texture = value;
    setTextureRect(textureRect, rotated);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame || !initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) {
        return false;
    }
    // initWithTexture sized the sprite to the trimmed rectangle; this puts the untrimmed size and
    // the trim offset in place.
    setDisplayFrame(frame);
    return true;
}

// The rectangle and content size stay as they were, so a texture of another layout needs
// setTextureRect as well. The cached frame goes because it refers to the old texture.
void Sprite::setTexture(Texture2D* value)
{
    texture = value;
    displayFrame.reset();
}

void Sprite::setTextureRect(const Rect& value, bool rotated)
{
    setTextureRect(value, rotated, value.size);
}

void Sprite::setTextureRect(const Rect& value, bool rotated, const Size& untrimmedSize)
{
    rect = value;
    rectRotated = rotated;
    // Centres the rectangle in the untrimmed box: 60 wide in a box of 100 starts at x = 20.
    offset = Vec2((untrimmedSize.width - rect.size.width) / 2, (untrimmedSize.height - rect.size.height) / 2);
    setContentSize(untrimmedSize);
    displayFrame.reset();
}

void Sprite::setDisplayFrame(Ref* frameObject)
{
    auto* frame = dynamic_cast<SpriteFrame*>(frameObject);
    if (!frame) {
        return;
    }
    // The argument may be the frame that displayFrame holds, and setTextureRect resets that
    // pointer; this reference keeps the frame alive until it is stored again.
    RefPtr<SpriteFrame> keep(frame);
    texture = frame->getTexture();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    // Has to follow setTextureRect, which overwrites the offset with the centred one and clears
    // displayFrame. With a centred x of 20 and a frame offset of 5, the rectangle starts at 25.
    offset = offset + frame->getOffset();
    displayFrame = keep;
}

// Without a stored frame, one is built from the present texture and rectangle and kept, so
// repeated calls return the same object until a setter drops it. Null when there is neither a
// frame nor a texture.
Ref* Sprite::getDisplayFrame() const
{
    if (!displayFrame && texture) {
        const float scale = Director::sharedDirector()->getContentScaleFactor();
        // SpriteFrame::create takes pixels and divides by the content scale itself, so points are
        // multiplied by it first.
        const Rect pixels(rect.origin.x * scale, rect.origin.y * scale, rect.size.width * scale,
                          rect.size.height * scale);
        const Size size = getContentSize();
        displayFrame = SpriteFrame::create(texture.get(), pixels, rectRotated, Vec2(),
                                           Size(size.width * scale, size.height * scale));
    }
    return displayFrame.get();
}

// Compares texture, rectangle and rotation; frames that differ just in offset or original size
// count as the same.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const
{
    return frame && frame->getTexture() == texture.get() && frame->getRect() == rect &&
           frame->isRotated() == rectRotated;
}

GLProgram* Sprite::program() const
{
    if (customProgram) {
        return customProgram.get();
    }
    // The A8 program multiplies the colour by the sampled alpha alone, since such a texture
    // carries no colour of its own.
    const bool a8 = texture && texture->getPixelFormat() == PixelFormat::A8;
    return ShaderCache::shared().programForKey(a8 ? kShaderPositionTextureA8Color : kShaderPositionTextureColor);
}

V3F_C4B_T2F_Quad Sprite::makeQuad(const AffineTransform& toWorld) const
{
    V3F_C4B_T2F_Quad quad{};
    const float x0 = offset.x;
    const float y0 = offset.y;
    const float x1 = x0 + rect.size.width;
    const float y1 = y0 + rect.size.height;
    // Corners, vertices and texture coordinates share the order tl, bl, tr, br; the loop below
    // pairs them by index. Node space has y up, so y1 is the top.
    const Vec2 corners[4] = {toWorld.apply(Vec2(x0, y1)), toWorld.apply(Vec2(x0, y0)), toWorld.apply(Vec2(x1, y1)),
                             toWorld.apply(Vec2(x1, y0))};
    V3F_C4B_T2F* vertices[4] = {&quad.tl, &quad.bl, &quad.tr, &quad.br};

    const Color3B& c = getDisplayedColor();
    const unsigned alpha = getDisplayedOpacity();
    // Colour is premultiplied to suit the default blend: red 200 at opacity 128 becomes 200 * 128
    // / 255 = 100.
    const auto r = static_cast<std::uint8_t>(c.r * alpha / 255);
    const auto g = static_cast<std::uint8_t>(c.g * alpha / 255);
    const auto b = static_cast<std::uint8_t>(c.b * alpha / 255);

    // Texture coordinates: the image's top row is t = 0.
    float left = 0, right = 0, top = 0, bottom = 0;
    if (texture) {
        // Texture pixels per point: 256 pixels over a content width of 128 give 2, so a rectangle
        // at x = 10 has left = 20 / 256. The lower bound of 1 keeps an empty content size from
        // dividing by zero.
        const float scale = texture->getPixelsWide() / std::max(1.0f, texture->getContentSize().width);
        const float w = float(texture->getPixelsWide());
        const float h = float(texture->getPixelsHigh());
        // The rectangle keeps the upright size, while a rotated picture lies on its side in the
        // atlas: 30 by 50 occupies 50 across and 30 down.
        const float rw = (rectRotated ? rect.size.height : rect.size.width) * scale;
        const float rh = (rectRotated ? rect.size.width : rect.size.height) * scale;
        left = rect.origin.x * scale / w;
        right = (rect.origin.x * scale + rw) / w;
        top = rect.origin.y * scale / h;
        bottom = (rect.origin.y * scale + rh) / h;
    }
    // (u, v) for tl, bl, tr, br
    float uv[4][2];
    if (rectRotated) {
        // The stored picture is turned clockwise, so its upright top-left corner is found at the
        // top right of the stored area.
        const float rotatedUV[4][2] = {{right, top}, {left, top}, {right, bottom}, {left, bottom}};
        std::copy(&rotatedUV[0][0], &rotatedUV[0][0] + 8, &uv[0][0]);
    } else {
        const float plainUV[4][2] = {{left, top}, {left, bottom}, {right, top}, {right, bottom}};
        std::copy(&plainUV[0][0], &plainUV[0][0] + 8, &uv[0][0]);
    }
    // Flips swap coordinates after rotation is settled, so they act along the upright picture's
    // axes whichever way it is stored.
    if (flipX) {
        std::swap(uv[0], uv[2]);
        std::swap(uv[1], uv[3]);
    }
    if (flipY) {
        std::swap(uv[0], uv[1]);
        std::swap(uv[2], uv[3]);
    }
    for (int i = 0; i < 4; ++i) {
        V3F_C4B_T2F& v = *vertices[i];
        v.x = corners[i].x;
        v.y = corners[i].y;
        v.z = 0;
        v.r = r;
        v.g = g;
        v.b = b;
        v.a = static_cast<std::uint8_t>(alpha);
        v.u = uv[i][0];
        v.v = uv[i][1];
    }
    return quad;
}

void Sprite::draw(const AffineTransform& toWorld)
{
    if (!texture || rect.size.width <= 0 || rect.size.height <= 0) {
        return;
    }
    const V3F_C4B_T2F_Quad quad = makeQuad(toWorld);
    Renderer::shared().drawQuads(program(), texture->getName(), blend, &quad, 1);
}

} // namespace engine
