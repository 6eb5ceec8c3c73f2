/*
 * Runs a guess on one stored drawing and settles its outcome. The drawing, the word, the tracking
 * index and the reward come from the data object that getGuessData finds, and the code here copes
 * with it being null. showGameResultsScreen closes the turn: it shows the outcome, grants the
 * reward on a win and reports to the host.
 */
#include "gameboard/GameboardQueuedGuessController.h"

#include "bridge/PXBridgeGameToApp.h"
#include "gameboard/GameboardModel.h"
#include "gameboard/IGameboardView.h"
#include "model/Model.h"
#include "model/QueuedGuessData.h"

QueuedGuessData* GameboardQueuedGuessController::getGuessData() const
{
    return Model::sharedModel()->get<QueuedGuessData>(Model::SLOT_QUEUED_GUESS);
}

void GameboardQueuedGuessController::prepNewDrawingTrack()
{
    const QueuedGuessData* data = getGuessData();
    const bool hasDrawing = data && !data->drawingUrls.empty();
    // The pointer leads into the data's own list, so that list must stay unchanged while it is in
    // use.
    loadDrawing(hasDrawing ? &data->drawingUrls.front() : nullptr, data ? data->word : std::string());
}

void GameboardQueuedGuessController::guessCorrect()
{
    settleCorrectGuess();
}

void GameboardQueuedGuessController::showGameResultsScreen(int)
{
    if (!active || !gameboardModel) {
        return;
    }
    turnFinished = true;
    const QueuedGuessData* data = getGuessData();
    // Any result other than RESULT_LOSE is settled as a win.
    if (gameboardModel->result == GameboardModel::RESULT_LOSE) {
        if (view) {
            view->showFail();
        }
        PXBridgeGameToApp::getBridge()->completeQueuedGuess(false);
        return;
    }
    if (view) {
        view->showSuccess();
    }
    if (data) {
        const DailyData::Reward reward = data->getCurrentRewardAmount();
        grantReward(reward.kind, reward.amount, "queued_guess/" + getTrackingWordValue() + "/" + std::to_string(data->index));
    }
    PXBridgeGameToApp::getBridge()->completeQueuedGuess(true);
}

std::string GameboardQueuedGuessController::getTrackingTurnValue()
{
    const QueuedGuessData* data = getGuessData();
    return std::to_string(data ? data->index : 0);
}
