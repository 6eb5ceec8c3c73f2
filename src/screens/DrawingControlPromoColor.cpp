/*
 * Builds a single row that advertises a pack: ink swatches from the left, then the name, with the
 * price and its icon packed against the right edge. The background and labels are created once in
 * init, while dataProvider replaces the swatches and icon for each pack. The price text and the
 * icon are chosen separately from the same stored product, so their rules have to agree.
 */
#include "screens/DrawingControlPromoColor.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "screens/DrawingControlShopButton.h"
#include "ui/StyledLabel.h"

#include <string>

namespace {

const engine::Color4B kNormal{250, 250, 250, 255};
const engine::Color4B kHighlighted{188, 217, 240, 255};
// Swatches of the pack shown at most.
constexpr size_t kShownInks = 5;

} // namespace

DrawingControlPromoColor* DrawingControlPromoColor::create(const engine::Size& size)
{
    return engine::createAutoreleased<DrawingControlPromoColor>(size);
}

bool DrawingControlPromoColor::init(const engine::Size& size)
{
    if (!engine::Node::init()) {
        return false;
    }
    // Both labels are created with this style key, so it must be registered before them.
    DrawingControlShopButton::ensureTextStyle();
    setContentSize(size);
    setCascadeOpacityEnabled(true);
    background = engine::LayerColor::create(kNormal, size.width, size.height);
    addChild(background.get(), 0);
    row = engine::Node::create();
    addChild(row.get(), 1);
    nameLabel = StyledLabel::create("", DrawingControlShopButton::kTextStyle);
    priceLabel = StyledLabel::create("", DrawingControlShopButton::kTextStyle);
    for (engine::LabelTTF* label : {nameLabel.get(), priceLabel.get()}) {
        if (label) {
            addChild(label, 2);
        }
    }
    return true;
}

std::string DrawingControlPromoColor::getPriceText() const
{
    // A soft price wins when both are set. With neither above zero, the text comes from the host's
    // localized strings.
    if (product.acquirePriceSoft > 0) {
        return std::to_string(product.acquirePriceSoft);
    }
    if (product.acquirePriceHard > 0) {
        return std::to_string(product.acquirePriceHard);
    }
    return CSMBridgeGameToApp::getBridge()->getLocalizedString("Shop", "CURRENCY_EARN_BUTTON_MESSAGE");
}

void DrawingControlPromoColor::dataProvider(const CSMShopProductVO& pack, const std::vector<CSMShopProductVO>& packInks)
{
    product = pack;
    inks = packInks;
    row->removeAllChildrenWithCleanup(true);
    // The icon is a child of this node, not of the row, so clearing the row leaves it behind;
    // without this, icons would pile up with each new pack.
    if (priceIcon) {
        priceIcon->removeFromParentAndCleanup(true);
        priceIcon = nullptr;
    }
    if (!product.isSet()) {
        return;
    }
    const engine::Size size = getContentSize();
    const float side = ColorSwatch::swatchSize();
    // A running left edge for the swatches. With side 20 it starts at 8, centres fall at 18, 40,
    // 62 and so on, and after five swatches it is 118, which puts the name at 124.
    float x = side * 0.4f;
    for (size_t i = 0; i < inks.size() && i < kShownInks; ++i) {
        ColorSwatch* swatch = ColorSwatch::create();
        CSMInventoryItemVO ink;
        // Assigns only the base part that both item types share; the fields particular to an
        // inventory item keep their defaults.
        static_cast<CSMAbstractShopItemVO&>(ink) = inks[i];
        swatch->setInventoryVO(ink, std::string());
        swatch->setPosition(x + side / 2, size.height / 2);
        row->addChild(swatch);
        x += side * 1.1f;
    }
    if (nameLabel) {
        nameLabel->setString(product.name);
        nameLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
        nameLabel->setPosition(x + side * 0.3f, size.height / 2);
    }
    // Mirrors the order in getPriceText: soft 0 and hard 5 give the star, while a soft price or no
    // price at all gives the coin. Change both together.
    const bool star = product.acquirePriceSoft <= 0 && product.acquirePriceHard > 0;
    priceIcon = engine::Sprite::createWithSpriteFrameName(star ? "UIAtlas/ShopIcon-Star.png" : "UIAtlas/ShopIcon-Coin.png");
    float right = size.width - side * 0.4f;
    if (priceLabel) {
        // The text must be set before its width is read below, because the icon sits to the left
        // of the price by that width plus a gap. Without a label, the icon takes the right edge
        // itself.
        priceLabel->setString(getPriceText());
        priceLabel->setAnchorPoint(engine::Vec2(1, 0.5f));
        priceLabel->setPosition(right, size.height / 2);
        right -= priceLabel->getContentSize().width + side * 0.2f;
    }
    if (priceIcon) {
        priceIcon->setAnchorPoint(engine::Vec2(1, 0.5f));
        priceIcon->setPosition(right, size.height / 2);
        addChild(priceIcon.get(), 2);
    }
}

void DrawingControlPromoColor::setHighlighted(bool value)
{
    highlighted = value;
    // The colour set here has no alpha, so highlighting leaves the background's opacity alone.
    background->setColor(engine::Color3B{(value ? kHighlighted : kNormal).r, (value ? kHighlighted : kNormal).g,
        (value ? kHighlighted : kNormal).b});
}
