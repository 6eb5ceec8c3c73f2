/*
 * Picks the result text from the shared queued guess data and the outcome, then leaves the
 * building of the layer to the inherited initWithTexts.
 */
#include "screens/QueuedGuessCompleteLayer.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "model/Model.h"
#include "model/QueuedGuessData.h"

QueuedGuessCompleteLayer* QueuedGuessCompleteLayer::create(bool won)
{
    return engine::autoreleaseInitialised(new QueuedGuessCompleteLayer(),
                                          [&](QueuedGuessCompleteLayer& made) { return made.initWithResult(won); });
}

bool QueuedGuessCompleteLayer::initWithResult(bool hasWon)
{
    const QueuedGuessData* queued = Model::sharedModel()->get<QueuedGuessData>(Model::SLOT_QUEUED_GUESS);
    CSMBridgeGameToApp& host = *CSMBridgeGameToApp::getBridge();
    const DailyData::Reward reward = queued ? queued->getCurrentRewardAmount() : DailyData::Reward();
    std::string text = host.getLocalizedString("Game", "QUEUEDGUESS_COMPLETE_BODY");
    // The plain body stays for a loss and for a win whose amount is zero or less, so no reward of
    // 0 is announced. Without queued data the default reward goes through the same test.
    if (hasWon && reward.amount > 0) {
        text = host.formatLocalizedStringWithInt("Game", reward.kind == "hard" ? "RESULTS_REWARD_HARD" : "RESULTS_REWARD",
                                                 "", "coins", reward.amount);
    }
    return initWithTexts(hasWon, text);
}
