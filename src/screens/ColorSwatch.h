// screens/ColorSwatch.h
#pragma once

#include "model/CSMInventoryItemVO.h"

#include "platform/engine/Node.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Sprite.h"

#include <string>

namespace engine {
class Touch;
}

// One ink of the colour palette: a disc in the ink's colour (or the ink's own picture), or the
// empty-swatch picture when it holds no ink. Its anchor is its
// centre; highlighted it shows slightly larger.
class ColorSwatch : public engine::Node {
public:
    static constexpr const char* kSwatchFrame = "UIAtlas/DrawingPalette-Swatch.png";
    static constexpr const char* kEmptyFrame = "UIAtlas/DrawingPalette-Swatch-Empty.png";

    static ColorSwatch* create();
    bool init() override;

    // Shows `item`, or the empty swatch `emptyAsset` (the tool's picture, else the default) when
    // the item is not set.
    void setInventoryVO(const CSMInventoryItemVO& item, const std::string& emptyAsset);
    const CSMInventoryItemVO& getInventoryVO() const { return item; }
    bool holdsInk() const { return item.isSet(); }
    void setHighlighted(bool value);
    bool isHighlighted() const { return highlighted; }
    bool isTouchInside(const engine::Touch* touch) const;
    // The side of a swatch, from its frame.
    static float swatchSize();

private:
    ColorSwatch() = default;

    engine::RefPtr<engine::Sprite> picture;
    CSMInventoryItemVO item;
    bool highlighted = false;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
