// platform/engine/LayerColor.h
#pragma once

// A layer filled with one colour: its content box, in its displayed colour and opacity,
// premultiplied source over (or the blend function set).

#include "platform/engine/Color.h"
#include "platform/engine/GLStateCache.h"
#include "platform/engine/Layer.h"

namespace engine {

class LayerColor : public Layer {
public:
    // Window-sized.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool initWithColor(const Color4B& color, float width, float height);
    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);
    void setBlendFunc(const BlendFunc& value) { blend = value; }
    const BlendFunc& getBlendFunc() const { return blend; }

    void draw(const AffineTransform& nodeToWorld) override;

protected:
    LayerColor() = default;

private:
    BlendFunc blend = kBlendPremultiplied;
};

} // namespace engine
