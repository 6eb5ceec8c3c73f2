/*
 * Builds the bar's buttons and labels once, then keeps the text area fitted between the buttons as
 * they come and go. Showing or hiding a right-hand button leads through layOutRightButtons to
 * setTexts, which measures the free width again and places title, info line and tap area together.
 * The display methods only choose strings and end in setTexts as well, so the middle of the bar is
 * laid out in one place. Taps and the back key change nothing here: they are posted as
 * notifications for others to act on.
 */
#include "screens/GameboardNavBar.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "gameboard/GameboardModel.h"
#include "gameboard/GameboardNotificationNames.h"
#include "model/ViewMetrics.h"
#include "screens/ScreenTextStyles.h"
#include "ui/StyledLabel.h"
#include "ui/UIControlButton.h"

#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Scale9Sprite.h"

#include <algorithm>
#include <string>

namespace {

namespace name = GameboardNotificationName;

// Unscaled gap at the bar's ends and between its buttons; each use multiplies it by
// ViewMetrics::scaleFactor.
constexpr float kMargin = 6;

void post(const char* notification)
{
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(notification);
}

std::string gameText(const std::string& key)
{
    return CSMBridgeGameToApp::getBridge()->getLocalizedString("Game", key);
}

// The title key of the modes that have no opponent.
const char* specialModeKey(int state)
{
    // A state without a case gives null, which displaySpecialModeInfo turns into an empty title.
    switch (state) {
    case GameboardModel::STATE_FEED_PLAYBACK: return "NAVBAR_MODE_FEED";
    case GameboardModel::STATE_FREE_DRAW: return "NAVBAR_MODE_FREE_DRAW";
    case GameboardModel::STATE_DAILY_GUESS: return "NAVBAR_MODE_DAILY_GUESS";
    case GameboardModel::STATE_DAILY_DRAW: return "NAVBAR_MODE_DAILY_DRAW";
    case GameboardModel::STATE_QUEUED_GUESS: return "NAVBAR_MODE_QUEUED_GUESS";
    case GameboardModel::STATE_GUESS_CHALLENGE: return "NAVBAR_MODE_GUESS_CHALLENGE";
    default: return nullptr;
    }
}

} // namespace

GameboardNavBar* GameboardNavBar::create()
{
    return engine::createAutoreleased<GameboardNavBar>();
}

bool GameboardNavBar::init()
{
    if (!engine::Layer::init()) {
        return false;
    }
    ScreenTextStyles::ensureRegistered();
    const float width = engine::Director::sharedDirector()->getWinSize().width;
    const float height = ViewMetrics::topBarHeight;
    setAnchorPoint(engine::Vec2(0, 1));
    setContentSize(engine::Size(width, height));
    if (engine::Scale9Sprite* background = engine::Scale9Sprite::createWithSpriteFrameName(kBackgroundFrame)) {
        background->setContentSize(engine::Size(width, height));
        background->setAnchorPoint(engine::Vec2(0, 0));
        // The negative z order keeps the background behind the buttons and labels, which are added
        // without one.
        addChild(background, -1);
    }

    backButton = makeButton("NAVBAR_BACK", &GameboardNavBar::onBack);
    recycleButton = makeButton("NAVBAR_RECYCLE", &GameboardNavBar::onRecycle);
    localeButton = makeButton("NAVBAR_LANGUAGE", &GameboardNavBar::onLocale);
    // The other methods use these buttons without a null check, so the bar must not come into
    // being without all three.
    if (!backButton || !recycleButton || !localeButton) {
        return false;
    }
    const float scale = ViewMetrics::scaleFactor;
    // Positions are button centres: with a scaled margin of 12 and a button 100 wide, the centre
    // is at 12 + 50 = 62 and the left edge at 12.
    backButton->setPosition(kMargin * scale + backButton->getContentSize().width / 2, height / 2);
    recycleButton->setVisible(false);
    localeButton->setVisible(false);
    // The labels and the tap area do not exist yet, so this call stops short of setTexts; that is
    // what the titleLabel check there is for.
    layOutRightButtons();

    infoArea = UIControl::create();
    infoArea->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    infoArea->addTargetWithActionForControlEvents(this, controlHandler(&GameboardNavBar::onInfoArea),
                                                  kControlEventTouchUpInside);
    addChild(infoArea);
    titleLabel = StyledLabel::create("", ScreenTextStyles::kNavTitle);
    infoLabel = StyledLabel::create("", ScreenTextStyles::kNavInfo);
    if (!titleLabel || !infoLabel) {
        return false;
    }
    addChild(titleLabel);
    addChild(infoLabel);
    // Gives the tap area its first size and position, which needs the buttons, both labels and
    // infoArea to exist.
    setTexts("", "");
    setKeypadEnabled(true);
    return true;
}

// The bar itself is the target of every button, so the handler must be one of its own methods.
// Returns null if the button cannot be made, and init then fails.
UIControlButton* GameboardNavBar::makeButton(const std::string& key,
                                             void (GameboardNavBar::*handler)(engine::Ref*, unsigned))
{
    UIControlButton* button = UIControlButton::create(kButtonFrame, gameText(key), ScreenTextStyles::kButton);
    if (!button) {
        return nullptr;
    }
    button->setMargins(8 * ViewMetrics::scaleFactor, 4 * ViewMetrics::scaleFactor);
    button->addTargetWithActionForControlEvents(this, controlHandler(handler), kControlEventTouchUpInside);
    addChild(button);
    return button;
}

// Packs the visible buttons from the right edge inwards, recycle outermost. With a bar 400 wide, a
// margin of 6 and buttons of 50 and 60, recycle is centred at 394 - 25 = 369, the edge moves to
// 338 and the language button is centred at 308. With recycle hidden, the language button moves
// out to 364.
void GameboardNavBar::layOutRightButtons()
{
    const float height = getContentSize().height;
    float right = getContentSize().width - kMargin * ViewMetrics::scaleFactor;
    for (UIControlButton* button : {recycleButton, localeButton}) {
        if (button->isVisible()) {
            const float buttonWidth = button->getContentSize().width;
            button->setPosition(right - buttonWidth / 2, height / 2);
            right -= buttonWidth + kMargin * ViewMetrics::scaleFactor;
        }
    }
    if (titleLabel) {
        // The free width may have changed, so the present texts are fitted again.
        setTexts(titleLabel->getString(), infoLabel->getString());
    }
}

float GameboardNavBar::infoAreaWidth() const
{
    // Centred on the bar, so it stays clear of whichever side is wider.
    const float width = getContentSize().width;
    const float margin = kMargin * ViewMetrics::scaleFactor;
    // The back button's room is counted even while it is hidden, so hiding it moves nothing.
    float left = backButton->getContentSize().width + 2 * margin;
    float right = margin;
    for (UIControlButton* button : {recycleButton, localeButton}) {
        if (button->isVisible()) {
            right += button->getContentSize().width + margin;
        }
    }
    // Twice the wider side is taken off. With a width of 400, a left side of 62 and a right side
    // of 128, 400 - 256 = 144 remains; a bar too narrow for its buttons gives 0, not a negative
    // width.
    return std::max(0.0f, width - 2 * std::max(left, right));
}

void GameboardNavBar::setTexts(const std::string& title, const std::string& info)
{
    const engine::Size size = getContentSize();
    const float areaWidth = infoAreaWidth();
    titleLabel->setString(title);
    infoLabel->setString(info);
    // The fit comes after the new strings and before the heights are read, because it may scale
    // the labels and the stack below uses their scaled heights.
    StyledLabel::fitWidth(titleLabel, areaWidth);
    StyledLabel::fitWidth(infoLabel, areaWidth);
    const float titleHeight = titleLabel->getContentSize().height * titleLabel->getScaleY();
    const float infoHeight = info.empty() ? 0 : infoLabel->getContentSize().height * infoLabel->getScaleY();
    // Centres title and info line as one block. In a bar 60 high with heights 20 and 10, the top
    // is at 45, the title's centre at 35 and the info line's at 20. An empty info line counts as
    // height 0, which leaves the title centred alone.
    const float top = (size.height + titleHeight + infoHeight) / 2;
    titleLabel->setPosition(size.width / 2, top - titleHeight / 2);
    infoLabel->setPosition(size.width / 2, top - titleHeight - infoHeight / 2);
    infoLabel->setVisible(!info.empty());
    infoArea->setContentSize(engine::Size(areaWidth, size.height));
    infoArea->setPosition(size.width / 2, size.height / 2);
}

void GameboardNavBar::displayUserModeInfo(int streak, const std::string& opponentName)
{
    const std::string info = CSMBridgeGameToApp::getBridge()->formatLocalizedStringWithName(
        "Game", "NAVBAR_STREAK", "streak", std::to_string(streak));
    setTexts(opponentName, info);
}

void GameboardNavBar::displaySpecialModeInfo(int state)
{
    const char* key = specialModeKey(state);
    setTexts(key ? gameText(key) : std::string(), "");
}

void GameboardNavBar::showRecycle(bool visible)
{
    // Visibility must change before the layout, which skips hidden buttons.
    recycleButton->setVisible(visible);
    layOutRightButtons();
}

void GameboardNavBar::showLocale(bool visible)
{
    localeButton->setVisible(visible);
    layOutRightButtons();
}

void GameboardNavBar::setBackButtonVisible(bool visible)
{
    backButton->setVisible(visible);
}

void GameboardNavBar::onColorsExpanded()
{
    // Disabled, not hidden, so the buttons keep their places and the title does not shift.
    recycleButton->setEnabled(false);
    localeButton->setEnabled(false);
}

void GameboardNavBar::onColorsCollapsed()
{
    recycleButton->setEnabled(true);
    localeButton->setEnabled(true);
}

void GameboardNavBar::keyBackClicked()
{
    // Does the same as the back button, and does it even while that button is hidden.
    post(name::kQuitGame);
}

void GameboardNavBar::onBack(engine::Ref*, unsigned)
{
    post(name::kQuitGame);
}

void GameboardNavBar::onRecycle(engine::Ref*, unsigned)
{
    post(name::kShowRecycle);
}

void GameboardNavBar::onLocale(engine::Ref*, unsigned)
{
    post(name::kShowLocale);
}

void GameboardNavBar::onInfoArea(engine::Ref*, unsigned)
{
    post(name::kShowInfo);
}
