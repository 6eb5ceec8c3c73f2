/*
 * Lays out the result panel for both outcomes and reports when the player moves on.
 * `initWithResult` picks the texts by `won`, places them with the button over a dimmed band, and
 * connects the button to `onContinue`, which posts the end of the turn.
 */
#include "screens/GameResultsWinLayer.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "gameboard/GameboardNotificationNames.h"
#include "screens/ScreenTextStyles.h"
#include "ui/StyledLabel.h"
#include "ui/UIControlButton.h"

#include "platform/engine/LabelTTF.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/NotificationCenter.h"

GameResultsWinLayer* GameResultsWinLayer::create(int reward, int lastStreak, int currentStreak, bool fromMove)
{
    return engine::autoreleaseInitialised(new GameResultsWinLayer(), [&](GameResultsWinLayer& made) {
        return made.initWithResult(true, reward, lastStreak, currentStreak, fromMove);
    });
}

// Returns false if the base layer, a label, the button or the band cannot be made. The reward is
// used only for a win.
bool GameResultsWinLayer::initWithResult(bool won, int reward, int lastStreak, int currentStreak, bool fromMove)
{
    if (!AbstractGameboardLayer::init()) {
        return false;
    }
    CSMBridgeGameToApp* host = CSMBridgeGameToApp::getBridge();
    const std::string title = host->getLocalizedString("Game", won ? "RESULTS_WIN_TITLE" : "RESULTS_LOSS_TITLE");
    const std::string streakKey = fromMove ? "RESULTS_MATCH_STREAK" : "RESULTS_STREAK";
    std::string text = host->formatLocalizedStringWithTwoInts("Game", streakKey, "last", lastStreak, "current",
                                                              currentStreak);
    // A win puts the coins on a line above the streak; a loss shows the streak alone.
    if (won) {
        text = host->formatLocalizedStringWithInt("Game", "RESULTS_REWARD", "", "coins", reward) + "\n" + text;
    }
    headline = StyledLabel::create(title, ScreenTextStyles::kHeadline);
    detail = StyledLabel::create(text, ScreenTextStyles::kBody);
    continueButton = makeButton("RESULTS_CONTINUE");
    if (!headline || !detail || !continueButton) {
        return false;
    }
    const engine::Size size = getPanel()->getContentSize();
    // The outcome on a dimmed band, readable over any drawing.
    engine::LayerColor* band = engine::LayerColor::create(engine::Color4B{18, 40, 60, 215}, size.width, size.height * 0.36f);
    if (!band) {
        return false;
    }
    band->setPosition(0, size.height * 0.3f);
    // The negative z-order keeps the band behind the texts, although it is added first anyway.
    getPanel()->addChild(band, -1);
    // The heights are shares of the panel and have to stay within the band. In a panel 1000 high
    // the band runs from 300 to 660, with the headline at 620, the detail at 500 and the button at
    // 360.
    headline->setPosition(size.width / 2, size.height * 0.62f);
    detail->setPosition(size.width / 2, size.height * 0.5f);
    continueButton->setPosition(size.width / 2, size.height * 0.36f);
    continueButton->addTargetWithActionForControlEvents(this, controlHandler(&GameResultsWinLayer::onContinue),
                                                        kControlEventTouchUpInside);
    getPanel()->addChild(headline);
    getPanel()->addChild(detail);
    return true;
}

void GameResultsWinLayer::onContinue(engine::Ref*, unsigned)
{
    // Disabled first, so that a second tap cannot end the turn twice. Nothing of the layer is used
    // after the post, whose observers may take it down.
    continueButton->setEnabled(false);
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(
        GameboardNotificationName::kTurnTransitionComplete);
}
