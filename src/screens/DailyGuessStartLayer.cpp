/*
 * Shows a title, a line of body text and a start button over a dark backdrop before a guess
 * begins. init gathers the day's texts from the model and hands them to initWithTexts, which does
 * the base set-up and the layout, so a derived opening can supply other texts and another button
 * key. A release inside the button reaches onStart, which disables the button and posts the start.
 */
#include "screens/DailyGuessStartLayer.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "gameboard/GameboardNotificationNames.h"
#include "model/DailyGuessData.h"
#include "model/Model.h"
#include "screens/ScreenTextStyles.h"
#include "ui/StyledLabel.h"
#include "ui/UIControlButton.h"

#include "platform/engine/LabelTTF.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/NotificationCenter.h"

namespace {

constexpr engine::Color4B kBackdrop{18, 40, 60, 215};

} // namespace

DailyGuessStartLayer* DailyGuessStartLayer::create()
{
    return engine::createAutoreleased<DailyGuessStartLayer>();
}

bool DailyGuessStartLayer::init()
{
    const DailyGuessData* daily = Model::sharedModel()->get<DailyGuessData>(Model::SLOT_DAILY_GUESS);
    CSMBridgeGameToApp& host = *CSMBridgeGameToApp::getBridge();
    // The day's own title is used when there is one; missing data and an empty title both fall
    // back to the localized mode name.
    const std::string heading = daily && !daily->title.empty() ? daily->title
                                                               : host.getLocalizedString("Game", "NAVBAR_MODE_DAILY_GUESS");
    // Missing data gives a streak of 0 and a default reward, so the body line can still be
    // formatted.
    const DailyData::Reward reward = daily ? daily->getCurrentRewardAmount() : DailyData::Reward();
    const std::string text = host.formatLocalizedStringWithTwoInts("Game", "DAILYGUESS_START_BODY", "streak",
                                                                   daily ? daily->streak : 0, "reward", reward.amount);
    // The base init isn't called in this method because initWithTexts does it; calling it here too
    // would set the layer up twice.
    return initWithTexts(heading, text, "DAILYGUESS_START_BUTTON");
}

bool DailyGuessStartLayer::initWithTexts(const std::string& titleText, const std::string& bodyText,
                                         const std::string& buttonKey)
{
    if (!AbstractGameboardLayer::init()) {
        return false;
    }
    title = StyledLabel::create(titleText, ScreenTextStyles::kHeadline);
    body = StyledLabel::create(bodyText, ScreenTextStyles::kBody);
    startButton = makeButton(buttonKey);
    // The three parts are used without further tests below, so any missing one ends the set-up
    // here.
    if (!title || !body || !startButton) {
        return false;
    }
    engine::Node* panel = getPanel();
    const engine::Size size = panel->getContentSize();
    // The canvas under the layer is white, as the texts are.
    panel->addChild(engine::LayerColor::create(kBackdrop, size.width, size.height), -1);
    StyledLabel::fitWidth(title, size.width * 0.9f);
    StyledLabel::fitWidth(body, size.width * 0.9f);
    // Fractions of the panel height from its bottom: on a panel 500 high the title is at 340, the
    // body at 260 and the button at 150.
    title->setPosition(size.width / 2, size.height * 0.68f);
    body->setPosition(size.width / 2, size.height * 0.52f);
    panel->addChild(title);
    panel->addChild(body);
    startButton->setPosition(size.width / 2, size.height * 0.3f);
    startButton->addTargetWithActionForControlEvents(this, controlHandler(&DailyGuessStartLayer::onStart),
                                                     kControlEventTouchUpInside);
    return true;
}

void DailyGuessStartLayer::onStart(engine::Ref*, unsigned)
{
    // Kept to one call so that an override can add its own steps and still start through
    // postTapToStart.
    postTapToStart();
}

void DailyGuessStartLayer::postTapToStart()
{
    // Disabled before posting, so that a quick second tap doesn't start the guess twice. Nothing
    // in this class enables it again.
    startButton->setEnabled(false);
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(GameboardNotificationName::kTapToStart);
}
