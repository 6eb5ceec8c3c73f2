/*
 * Draws a picture as a three by three grid of sprites cut from one frame. setCapInsets cuts the
 * nine pieces and needs the frame and originalSize that initWithSpriteFrame stores first. draw
 * works out column widths and row heights from the current content size each time, so resizing
 * needs no new cut. The pieces only build quads, which draw hands to the shared Renderer in one
 * call.
 */
#include "platform/engine/Scale9Sprite.h"

#include "platform/engine/ShaderCache.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"

#include <algorithm>

namespace engine {

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets)
{
    return autoreleaseInitialised(new Scale9Sprite(),
                                  [&](Scale9Sprite& sprite) { return sprite.initWithSpriteFrame(frame, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets)
{
    SpriteFrame* frame = SpriteFrameCache::shared().spriteFrameByName(name);
    return frame ? createWithSpriteFrame(frame, capInsets) : nullptr;
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets)
{
    Texture2D* texture = TextureCache::shared().addImage(file);
    if (!texture) {
        return nullptr;
    }
    return createWithSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, float(texture->getPixelsWide()),
                                                                   float(texture->getPixelsHigh()))),
                                 capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* value, const Rect& insets)
{
    if (!value || !Node::init()) {
        return false;
    }
    frame = value;
    originalSize = frame->getRect().size;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(originalSize);
    setCapInsets(insets);
    return true;
}

void Scale9Sprite::setCapInsets(const Rect& insets)
{
    const float w = originalSize.width;
    const float h = originalSize.height;
    // A width or height of zero or less discards the whole rectangle, origin included: a 90 by 60
    // picture then gets (30, 20, 30, 20).
    capInsets = insets.size.width > 0 && insets.size.height > 0 ? insets : Rect(w / 3, h / 3, w / 3, h / 3);
    // Keep the centre inside the picture.
    capInsets.origin.x = std::clamp(capInsets.origin.x, 0.0f, w);
    capInsets.origin.y = std::clamp(capInsets.origin.y, 0.0f, h);
    // The origin is clamped before the size, whose upper limit depends on it and so cannot fall
    // below 0: with w 30, x 25 and width 10, the width becomes 5.
    capInsets.size.width = std::clamp(capInsets.size.width, 0.0f, w - capInsets.origin.x);
    capInsets.size.height = std::clamp(capInsets.size.height, 0.0f, h - capInsets.origin.y);

    const Rect source = frame->getRect();
    const float xs[3] = {0, capInsets.origin.x, capInsets.getMaxX()};
    const float ws[3] = {capInsets.origin.x, capInsets.size.width, w - capInsets.getMaxX()};
    const float ys[3] = {0, capInsets.origin.y, capInsets.getMaxY()};
    const float hs[3] = {capInsets.origin.y, capInsets.size.height, h - capInsets.getMaxY()};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const float px = xs[column], py = ys[row], pw = ws[column], ph = hs[row];
            // A quarter-turned frame stores picture (x, y) at (h - y, x) of its atlas rectangle.
            const Rect rect = frame->isRotated() ? Rect(source.origin.x + (h - py - ph), source.origin.y + px, pw, ph)
                                                 : Rect(source.origin.x + px, source.origin.y + py, pw, ph);
            // The rectangle keeps the upright pw by ph even when the frame is rotated. With h 20,
            // a piece at px 0, py 0 and ph 5 then starts 15 to the right of the source origin.
            RefPtr<Sprite> piece = Sprite::createWithTexture(frame->getTexture(), rect, frame->isRotated());
            piece->setBlendFunc(blend);
            pieces[row * 3 + column] = piece;
        }
    }
}

void Scale9Sprite::setBlendFunc(const BlendFunc& value)
{
    // Kept as well as passed on, since draw reads it and setCapInsets gives it to newly cut
    // pieces. Before the first cut the pieces are null.
    blend = value;
    for (const RefPtr<Sprite>& piece : pieces) {
        if (piece) {
            piece->setBlendFunc(value);
        }
    }
}

namespace {

// The three spans of a side of `total` with caps `first` and `last` that do not stretch.
void spans(float total, float first, float last, float out[3])
{
    // With caps 10 and 20, a total of 100 gives 10, 70, 20 and a total of 15 gives 5, 0, 10.
    const float caps = first + last;
    if (total >= caps) {
        out[0] = first;
        out[1] = total - caps;
        out[2] = last;
    } else {
        // caps can be 0 here only with a negative total; the test avoids dividing by it.
        const float f = caps > 0 ? total / caps : 0;
        out[0] = first * f;
        out[1] = 0;
        out[2] = last * f;
    }
}

} // namespace

void Scale9Sprite::draw(const AffineTransform& toWorld)
{
    if (!frame) {
        return;
    }
    const Size& size = getContentSize();
    float widths[3], heights[3]; // heights top-down
    spans(size.width, capInsets.origin.x, originalSize.width - capInsets.getMaxX(), widths);
    spans(size.height, capInsets.origin.y, originalSize.height - capInsets.getMaxY(), heights);
    V3F_C4B_T2F_Quad quads[9];
    std::size_t count = 0;
    // Rows run from the top while y grows upwards: heights 10, 70, 20 in a node 100 high put the
    // row bottoms at 90, 20 and 0.
    float top = size.height;
    for (int row = 0; row < 3; ++row) {
        const float y = top - heights[row];
        float x = 0;
        for (int column = 0; column < 3; ++column) {
            Sprite& piece = *pieces[row * 3 + column];
            const Size source = piece.getTextureRect().size;
            // Empty spans make no quad, and the source test keeps the scale factors below from
            // dividing by zero.
            if (widths[column] > 0 && heights[row] > 0 && source.width > 0 && source.height > 0) {
                // Set on every draw, as the pieces are not children of this node and have to be
                // given its colour and opacity.
                piece.setColor(getDisplayedColor());
                piece.setOpacity(getDisplayedOpacity());
                const AffineTransform place = AffineTransform::make(widths[column] / source.width, 0, 0,
                                                                    heights[row] / source.height, x, y);
                quads[count++] = piece.makeQuad(toWorld.after(place));
            }
            x += widths[column];
        }
        top = y;
    }
    Renderer::shared().drawQuads(ShaderCache::shared().programForKey(kShaderPositionTextureColor),
                                 frame->getTexture()->getName(), blend, quads, count);
}

} // namespace engine
