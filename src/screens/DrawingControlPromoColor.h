// screens/DrawingControlPromoColor.h
#pragma once

#include "model/CSMShopProductVO.h"
#include "screens/ColorSwatch.h"

#include "platform/engine/LabelTTF.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Node.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Sprite.h"

#include <vector>

// The promoted ink pack of the pulled-down palette: a row with the pack's inks, its name and a
// price button (the soft price with a coin, else the hard price with a star, else the host's
// "earn" text with a coin). Its origin is its lower left corner.
class DrawingControlPromoColor : public engine::Node {
public:
    static DrawingControlPromoColor* create(const engine::Size& size);
    using engine::Node::init;
    bool init(const engine::Size& size);

    void dataProvider(const CSMShopProductVO& product, const std::vector<CSMShopProductVO>& inks);
    const CSMShopProductVO& getDataProvider() const { return product; }
    const std::vector<CSMShopProductVO>& getInks() const { return inks; }
    void setHighlighted(bool value);
    bool isHighlighted() const { return highlighted; }
    std::string getPriceText() const;

private:
    DrawingControlPromoColor() = default;

    CSMShopProductVO product;
    std::vector<CSMShopProductVO> inks;
    engine::RefPtr<engine::LayerColor> background;
    engine::RefPtr<engine::Node> row;
    engine::RefPtr<engine::LabelTTF> nameLabel;
    engine::RefPtr<engine::LabelTTF> priceLabel;
    engine::RefPtr<engine::Sprite> priceIcon;
    bool highlighted = false;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
