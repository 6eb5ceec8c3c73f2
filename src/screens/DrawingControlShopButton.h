// screens/DrawingControlShopButton.h
#pragma once

#include "model/CSMShopProductVO.h"

#include "platform/engine/LabelTTF.h"
#include "platform/engine/Node.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Sprite.h"

// The last row of the pulled-down palette, which opens the shop: a stretched background (its
// selected form while highlighted), the shop icon, a divider along its top and the label "add
// inks to <tool>". Its origin is its lower left corner.
class DrawingControlShopButton : public engine::Node {
public:
    static constexpr const char* kTextStyle = "palette_row";

    static DrawingControlShopButton* create(const engine::Size& size);
    using engine::Node::init;
    bool init(const engine::Size& size);
    // Registers the palette rows' text style once.
    static void ensureTextStyle();

    void setData(const CSMShopProductVO& tool);
    void setHighlighted(bool value);
    bool isHighlighted() const { return highlighted; }
    engine::LabelTTF* getLabel() const { return label.get(); }

private:
    DrawingControlShopButton() = default;

    engine::RefPtr<engine::Scale9Sprite> background;
    engine::RefPtr<engine::Scale9Sprite> selectedBackground;
    engine::RefPtr<engine::Sprite> icon;
    engine::RefPtr<engine::Sprite> divider;
    engine::RefPtr<engine::LabelTTF> label;
    bool highlighted = false;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
