// platform/engine/Scale9Sprite.h
#pragma once

// A picture cut into nine by its cap insets (the centre rectangle, in points from the
// picture's top-left corner): stretched to any content size, the corners keep their size,
// the edges stretch along their length and the centre both ways. A size smaller than the
// two caps together shrinks the caps in proportion (width 0 draws nothing). Without insets the
// centre third is the stretchable part.

#include "platform/engine/Node.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Sprite.h"

#include <string>

namespace engine {

class Scale9Sprite : public Node {
public:
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect());
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    static Scale9Sprite* create(const std::string& file, const Rect& capInsets = Rect());

    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return capInsets; }
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }
    // The picture's own size.
    const Size& getOriginalSize() const { return originalSize; }
    void setBlendFunc(const BlendFunc& value);

    void draw(const AffineTransform& nodeToWorld) override;

private:
    Scale9Sprite() = default;

    RefPtr<SpriteFrame> frame;
    Rect capInsets;
    Size originalSize;
    RefPtr<Sprite> pieces[9]; // rows from the top, columns from the left
    BlendFunc blend = kBlendPremultiplied;
};

} // namespace engine
