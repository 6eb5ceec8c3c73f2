/*
 * Builds the button with a title and an optional price, both placed by one layout routine. Type,
 * cost and the base class's layout requests all end in that routine, so the texts follow each
 * change. The type picks the background and whether the price label shows; the cost only changes
 * that label's text.
 */
#include "screens/WordSelectAction.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "model/ViewMetrics.h"
#include "screens/ScreenTextStyles.h"
#include "ui/StyledLabel.h"

namespace {

// Indexed by ActionType, so the order must follow the enum; hard and plain share a frame.
const char* const kButtonFrames[] = {"UIAtlas/PurchaseButton-Green-Normal.png", "UIAtlas/PurchaseButton-Orange-Normal.png",
                                     "UIAtlas/PurchaseButton-Yellow-Normal.png", "UIAtlas/PurchaseButton-Yellow-Normal.png"};

constexpr float kPressedOffset = 2;

} // namespace

WordSelectAction* WordSelectAction::block(engine::Ref* target, ControlHandler handler)
{
    // The size is worked out from ViewMetrics only while the style is unregistered; later buttons
    // reuse the registered one.
    if (!TableBlockStyled::findStyle(kStyle)) {
        ScreenTextStyles::ensureRegistered();
        TableBlockStyle style;
        style.textStyle = ScreenTextStyles::kButton;
        style.backgroundFrame = kButtonFrames[ACTION_FREE];
        style.size = engine::Size(ViewMetrics::wordSelectHeaderWidth * 0.6f, ViewMetrics::categoryRowHeight);
        TableBlockStyled::registerStyle(kStyle, style);
    }
    WordSelectAction* action = engine::createAutoreleased<WordSelectAction>(std::string(kStyle), std::string(kStyle));
    if (!action) {
        return nullptr;
    }
    action->setTarget(target, handler);
    action->costLabel = StyledLabel::create("Default", ScreenTextStyles::kButton);
    if (action->costLabel) {
        action->addChild(action->costLabel, 1);
    }
    // Runs after the price label is added, so its visibility and the first layout take it into
    // account.
    action->setType(ACTION_FREE);
    return action;
}

void WordSelectAction::setType(ActionType value)
{
    type = value;
    setBackgroundFrame(kButtonFrames[value]);
    if (costLabel) {
        costLabel->setVisible(value != ACTION_PLAIN);
    }
    layOut();
}

void WordSelectAction::setCost(int amount)
{
    if (!costLabel) {
        return;
    }
    // Zero and negative amounts both read as the localized "FREE".
    costLabel->setString(amount > 0 ? std::to_string(amount)
                                    : CSMBridgeGameToApp::getBridge()->getLocalizedString("Game", "FREE"));
    layOut();
}

void WordSelectAction::needsLayout()
{
    TableBlockStyled::needsLayout();
    layOut();
}

void WordSelectAction::layOut()
{
    engine::LabelTTF* title = getTitleLabel();
    const engine::Size size = getContentSize();
    // The texts rest 2 above the middle and drop to 2 below it while highlighted, a travel of 4.
    const float y = size.height / 2 + (isHighlighted() ? -kPressedOffset : kPressedOffset);
    const bool priced = costLabel && costLabel->isVisible();
    const float margin = 8 * ViewMetrics::scaleFactor;
    if (title) {
        // With a price the width is split 60 to 40. At width 200 and scale 1 the title gets 112
        // from x 8, and the price gets 64 ending at 192, which leaves 8 between them.
        StyledLabel::fitWidth(title, priced ? size.width * 0.6f - margin : size.width - 2 * margin);
        title->setAnchorPoint(engine::Vec2(priced ? 0.0f : 0.5f, 0.5f));
        title->setPosition(priced ? margin : size.width / 2, y);
    }
    if (priced) {
        StyledLabel::fitWidth(costLabel, size.width * 0.4f - 2 * margin);
        costLabel->setAnchorPoint(engine::Vec2(1, 0.5f));
        costLabel->setPosition(size.width - margin, y);
    }
}
