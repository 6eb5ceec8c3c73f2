/*
 * Assembles a button row from two stacked backgrounds, a divider, an icon and a text label, and
 * registers the text style that the promoted pack's labels use too. Artwork and label are each
 * checked before use, so a missing one leaves the others in place. After init, setData changes
 * only the text and setHighlighted only swaps which background shows.
 */
#include "screens/DrawingControlShopButton.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "ui/StyledLabel.h"
#include "ui/TextStyles.h"

DrawingControlShopButton* DrawingControlShopButton::create(const engine::Size& size)
{
    return engine::createAutoreleased<DrawingControlShopButton>(size);
}

void DrawingControlShopButton::ensureTextStyle()
{
    // Registers the style only if the key is absent, so whichever user comes first creates it and
    // later calls change nothing.
    if (!TextStyles::has(kTextStyle)) {
        TextStyle style;
        style.fontName = "FSPimlico-Black.ttf";
        style.fontSize = 12;
        style.color = engine::Color3B{64, 64, 64};
        style.hAlign = engine::TextHAlignment::Left;
        TextStyles::registerStyle(kTextStyle, style);
    }
}

bool DrawingControlShopButton::init(const engine::Size& size)
{
    if (!engine::Node::init()) {
        return false;
    }
    ensureTextStyle();
    setContentSize(size);
    setCascadeOpacityEnabled(true);
    background = engine::Scale9Sprite::createWithSpriteFrameName("UIAtlas/DrawingPalette-LowerNavHighlight-Stretcher.png");
    selectedBackground
        = engine::Scale9Sprite::createWithSpriteFrameName("UIAtlas/DrawingPalette-LowerNavHighlight-Stretcher-Selected.png");
    for (engine::Scale9Sprite* part : {background.get(), selectedBackground.get()}) {
        if (part) {
            // A lower left anchor makes each background cover the row from this node's origin.
            part->setAnchorPoint(engine::Vec2(0, 0));
            part->setPreferredSize(size);
            addChild(part, 0);
        }
    }
    // Starts in the unhighlighted state, matching what setHighlighted(false) would show.
    if (selectedBackground) {
        selectedBackground->setVisible(false);
    }
    divider = engine::Sprite::createWithSpriteFrameName("UIAtlas/DrawingPaletteAdditional-Divider.png");
    if (divider) {
        // A vertical rule of the atlas laid along the row's top edge.
        divider->setRotation(90);
        divider->setScaleY(size.width / divider->getContentSize().width);
        divider->setPosition(size.width / 2, size.height);
        addChild(divider.get(), 1);
    }
    icon = engine::Sprite::createWithSpriteFrameName("UIAtlas/DrawingPalette-LowerNav-ShopIcon.png");
    // The icon is centred at 30% of the width and the label starts one icon width further right,
    // leaving half an icon as the gap. With width 300 and a 20 wide icon, the icon spans 80 to 100
    // and the text starts at 110; without an icon it starts at 90.
    float labelX = size.width * 0.3f;
    if (icon) {
        icon->setPosition(size.width * 0.3f, size.height / 2);
        addChild(icon.get(), 1);
        labelX += icon->getContentSize().width;
    }
    label = StyledLabel::create("", kTextStyle);
    if (label) {
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        label->setPosition(labelX, size.height / 2);
        addChild(label.get(), 1);
    }
    return true;
}

void DrawingControlShopButton::setData(const CSMShopProductVO& tool)
{
    if (label) {
        // The tool's name fills the categoryName placeholder of the localized text; an unset tool
        // passes an empty name.
        label->setString(CSMBridgeGameToApp::getBridge()->formatLocalizedStringWithName(
            "Game", "ADD_COLOR", "categoryName", tool.isSet() ? tool.name : std::string()));
    }
}

void DrawingControlShopButton::setHighlighted(bool value)
{
    highlighted = value;
    // Swaps only when both images exist. If the selected one is missing, the normal background
    // stays visible instead of the row going blank, and the flag still records the state.
    if (background && selectedBackground) {
        background->setVisible(!value);
        selectedBackground->setVisible(value);
    }
}
