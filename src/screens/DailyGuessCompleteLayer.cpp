/*
 * Shows the outcome of a guess as a headline, a detail text and a continue button on a band across
 * the panel. The set-up has two stages: initWithResult composes the detail from the day's model
 * data, and initWithTexts builds the layer from any text, so another kind of close can reuse the
 * second stage with its own wording. Continuing disables the button and then posts the end of the
 * turn.
 */
#include "screens/DailyGuessCompleteLayer.h"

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

constexpr engine::Color4B kBand{18, 40, 60, 215};

} // namespace

DailyGuessCompleteLayer* DailyGuessCompleteLayer::create(bool won)
{
    // The outcome has to reach the set-up, so it is passed in through the callback, which runs
    // before create returns; capturing `won` by reference relies on that.
    return engine::autoreleaseInitialised(new DailyGuessCompleteLayer(),
                                          [&](DailyGuessCompleteLayer& made) { return made.initWithResult(won); });
}

bool DailyGuessCompleteLayer::initWithResult(bool hasWon)
{
    // Shown once the controller settled the day: the streak is the new one, and a win was paid
    // the reward of the day it completed.
    const DailyGuessData* daily = Model::sharedModel()->get<DailyGuessData>(Model::SLOT_DAILY_GUESS);
    CSMBridgeGameToApp& host = *CSMBridgeGameToApp::getBridge();
    const int32_t streak = daily ? daily->streak : 0;
    // The reward is looked up by the streak just read, so the amount and the streak in the text
    // belong to the same day. Without data the streak is 0 and the reward is a default one.
    const DailyData::Reward reward = daily ? daily->getReward(int64_t(streak)) : DailyData::Reward();
    std::string text = host.formatLocalizedStringWithInt("Game", "DAILYGUESS_COMPLETE_STREAK", "", "streak", streak);
    // A loss, or a win with nothing to pay, shows the streak line alone. Otherwise the reward line
    // goes in front of it, with a line break between them, and its wording depends on whether the
    // reward's kind is "hard".
    if (hasWon && reward.amount > 0) {
        text = host.formatLocalizedStringWithInt("Game", reward.kind == "hard" ? "RESULTS_REWARD_HARD" : "RESULTS_REWARD",
                                                 "", "coins", reward.amount)
            + "\n" + text;
    }
    return initWithTexts(hasWon, text);
}

bool DailyGuessCompleteLayer::initWithTexts(bool hasWon, const std::string& detailText)
{
    if (!AbstractGameboardLayer::init()) {
        return false;
    }
    // Stored before the headline is made, because the headline's text is chosen from it.
    won = hasWon;
    CSMBridgeGameToApp& host = *CSMBridgeGameToApp::getBridge();
    headline = StyledLabel::create(host.getLocalizedString("Game", won ? "RESULTS_WIN_TITLE" : "RESULTS_LOSS_TITLE"),
                                   ScreenTextStyles::kHeadline);
    detail = StyledLabel::create(detailText, ScreenTextStyles::kBody);
    continueButton = makeButton("RESULTS_CONTINUE");
    // All three parts are tested before use; any missing one fails the layer.
    if (!headline || !detail || !continueButton) {
        return false;
    }
    engine::Node* panel = getPanel();
    const engine::Size size = panel->getContentSize();
    // The outcome on a dimmed band, readable over any drawing.
    engine::LayerColor* band = engine::LayerColor::create(kBand, size.width, size.height * 0.56f);
    if (!band) {
        return false;
    }
    // The band runs from 0.18 to 0.74 of the height. On a panel 1000 high that is 180 to 740,
    // which takes in the headline at 660, the detail at 520 and the button at 360; moving one of
    // them may mean moving the band.
    band->setPosition(0, size.height * 0.18f);
    panel->addChild(band, -1);
    StyledLabel::fitWidth(headline, size.width * 0.9f);
    StyledLabel::fitWidth(detail, size.width * 0.9f);
    headline->setPosition(size.width / 2, size.height * 0.66f);
    detail->setPosition(size.width / 2, size.height * 0.52f);
    panel->addChild(headline);
    panel->addChild(detail);
    continueButton->setPosition(size.width / 2, size.height * 0.36f);
    continueButton->addTargetWithActionForControlEvents(this, controlHandler(&DailyGuessCompleteLayer::onContinue),
                                                        kControlEventTouchUpInside);
    return true;
}

void DailyGuessCompleteLayer::onContinue(engine::Ref*, unsigned)
{
    // Kept apart from the posting so that an override can do its own work first and then call
    // postTransitionComplete.
    postTransitionComplete();
}

void DailyGuessCompleteLayer::postTransitionComplete()
{
    // Disabled before posting, so that another tap can't end the turn a second time while
    // listeners react to the first.
    continueButton->setEnabled(false);
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(
        GameboardNotificationName::kTurnTransitionComplete);
}
