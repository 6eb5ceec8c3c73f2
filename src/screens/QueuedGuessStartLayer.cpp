/*
 * Chooses the heading, the body text and the button key from the shared queued guess data and
 * passes them to the inherited initWithTexts.
 */
#include "screens/QueuedGuessStartLayer.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "model/Model.h"
#include "model/QueuedGuessData.h"

QueuedGuessStartLayer* QueuedGuessStartLayer::create()
{
    return engine::createAutoreleased<QueuedGuessStartLayer>();
}

bool QueuedGuessStartLayer::init()
{
    const QueuedGuessData* queued = Model::sharedModel()->get<QueuedGuessData>(Model::SLOT_QUEUED_GUESS);
    CSMBridgeGameToApp& host = *CSMBridgeGameToApp::getBridge();
    // Missing data and an empty title both fall back to the localized mode name.
    const std::string heading = queued && !queued->title.empty()
        ? queued->title
        : host.getLocalizedString("Game", "NAVBAR_MODE_QUEUED_GUESS");
    const DailyData::Reward reward = queued ? queued->getCurrentRewardAmount() : DailyData::Reward();
    // Only the kind "hard" selects the other body text; the amount is filled into either one.
    const std::string key = reward.kind == "hard" ? "QUEUEDGUESS_START_BODY_HARD" : "QUEUEDGUESS_START_BODY";
    return initWithTexts(heading, host.formatLocalizedStringWithInt("Game", key, "", "reward", reward.amount),
                         "DAILYGUESS_START_BUTTON");
}
