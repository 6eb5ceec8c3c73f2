/*
 * Runs one timed round on top of the queued guess and turns its outcome into a number for the
 * host. A round closes through guessCorrect, through the timer notification giving up, or through
 * a drawing error. The challenge record is looked up again at each use, and the results and
 * tracking treat a missing one as a streak challenge. guessCorrect stops the view's clock, whose
 * final time showGameResultsScreen reads later.
 */
#include "gameboard/GameboardGuessChallengeController.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "bridge/PXBridgeGameToApp.h"
#include "gameboard/GameboardModel.h"
#include "gameboard/GameboardNotificationNames.h"
#include "gameboard/IGameboardView.h"
#include "gameboard/IGuessChallengeView.h"
#include "model/GuessChallengeData.h"
#include "model/Model.h"
#include "model/NumberConversion.h"
#include "model/UserData.h"
#include "platform/engine/NotificationCenter.h"
#include "records/GuessingCommand.h"

namespace {

namespace name = GameboardNotificationName;

CSMBridgeGameToApp& host()
{
    return *CSMBridgeGameToApp::getBridge();
}

} // namespace

GameboardGuessChallengeController::GameboardGuessChallengeController()
{
    // GameboardGuessingController::update reads this flag: after a right answer it restarts the
    // replay and shows the win instead of bursting through the rest of the drawing.
    endsOnCorrect = true;
    // Registered once here, not per round, so a timer post can arrive between rounds;
    // onGuessTimerDone filters it.
    engine::NotificationCenter::sharedNotificationCenter()->addObserver(this, name::kGuessingTimerDone,
                                                                        [this](void*) { onGuessTimerDone(); });
}

GuessChallengeData* GameboardGuessChallengeController::getGuessData() const
{
    return Model::sharedModel()->get<GuessChallengeData>(Model::SLOT_GUESS_CHALLENGE);
}

IGuessChallengeView* GameboardGuessChallengeController::getChallengeView() const
{
    // Null both when there is no view and when the view lacks this interface, so callers test the
    // result.
    return dynamic_cast<IGuessChallengeView*>(view);
}

std::string GameboardGuessChallengeController::typeString() const
{
    const GuessChallengeData* data = getGuessData();
    return GuessChallengeData::getGuessTypeString(data ? data->guessType : GuessChallengeData::GUESS_TYPE_STREAK);
}

void GameboardGuessChallengeController::onIntroComplete(engine::Ref* sender)
{
    // A second start in the same round is dropped, because the inherited handler would start the
    // recording again. beginTurn clears introDone for a new round.
    if (!active || introDone) {
        return;
    }
    GameboardQueuedGuessController::onIntroComplete(sender);
    // A drawing error in an earlier round may have left this set; cleared, a pass asks for
    // confirmation again.
    quitOnPass = false;
}

void GameboardGuessChallengeController::guessCorrect()
{
    // When nothing was settled the clock is left as it is.
    if (!settleCorrectGuess()) {
        return;
    }
    if (IGuessChallengeView* challengeView = getChallengeView()) {
        challengeView->stopTimeCounter();
    }
}

void GameboardGuessChallengeController::onGuessTimerDone()
{
    // giveUp ignores a settled turn by itself, but the command below would still be recorded
    // without this check.
    if (!active || guessOver) {
        return;
    }
    GuessingCommand giveUpCommand(GuessingCommandType::GIVE_UP);
    processGuessingCommand(&giveUpCommand);
    giveUp();
}

void GameboardGuessChallengeController::onPass(engine::Ref* sender)
{
    // After a drawing error there is nothing to give up, so neither the dialog nor the pass
    // tracking runs.
    if (active && quitOnPass) {
        engine::NotificationCenter::sharedNotificationCenter()->postNotification(name::kQuitGame);
        return;
    }
    GameboardQueuedGuessController::onPass(sender);
}

void GameboardGuessChallengeController::trackOnPass()
{
    host().track("guess_challenge/gameboard/give_up_attempted/" + typeString(), -1);
}

void GameboardGuessChallengeController::trackOnPassConfirmed()
{
    host().track("guess_challenge/gameboard/give_up_followed_through/" + typeString(), -1);
}

void GameboardGuessChallengeController::trackOnPassCanceled()
{
    host().track("guess_challenge/gameboard/give_up_canceled/" + typeString(), -1);
}

void GameboardGuessChallengeController::notifyDrawingProcessorError()
{
    // The -2 in the path repeats kResultDrawingError by hand; the two must change together.
    host().track("guess_challenge/post_leaderboard/-2/" + typeString() + "/0/0", -1);
    GameboardQueuedGuessController::notifyDrawingProcessorError();
    if (IGuessChallengeView* challengeView = getChallengeView()) {
        challengeView->stopTimeCounter();
    }
    PXBridgeGameToApp::getBridge()->completeGuessChallenge(kResultDrawingError);
    quitOnPass = true;
}

void GameboardGuessChallengeController::showGameResultsScreen(int)
{
    if (!active || !gameboardModel) {
        return;
    }
    turnFinished = true;
    // A loss leaves before the completion tracking and setResult, so neither sees a lost round.
    if (gameboardModel->result == GameboardModel::RESULT_LOSE) {
        if (view) {
            view->showFail();
        }
        PXBridgeGameToApp::getBridge()->completeGuessChallenge(kResultLost);
        return;
    }
    const GuessChallengeData* data = getGuessData();
    IGuessChallengeView* challengeView = getChallengeView();
    const int type = data ? data->guessType : GuessChallengeData::GUESS_TYPE_STREAK;
    const std::string assetId = data ? data->assetId : std::string();
    // A stored streak of 4 gives 5, and a missing record gives 1.
    const int32_t nextStreak = saturatingAdd(data ? data->challengeStreak : 0, 1);
    const int32_t finalTime = challengeView ? challengeView->getFinalTimeCounter() : -1;
    const int32_t value = type == GuessChallengeData::GUESS_TYPE_STOPWATCH ? finalTime : nextStreak;
    if (challengeView) {
        challengeView->setResult(value);
    }
    const std::string completed = "guess_challenge/gameboard/challenge_completed/";
    switch (type) {
    case GuessChallengeData::GUESS_TYPE_STREAK:
        host().track(completed + "streak/" + assetId + "/" + std::to_string(nextStreak), -1);
        break;
    case GuessChallengeData::GUESS_TYPE_COUNTDOWN:
        // Integer division turns milliseconds into whole seconds: 12750 becomes 12, and the -1 of
        // an absent view becomes 0.
        host().track(completed + "countdown/" + assetId + "/" + std::to_string(nextStreak), finalTime / 1000);
        break;
    default:
        host().track(completed + "stopwatch/" + assetId, finalTime / 1000);
        break;
    }
    if (view) {
        view->showSuccess();
    }
    PXBridgeGameToApp::getBridge()->completeGuessChallenge(value);
}

void GameboardGuessChallengeController::playNextRound()
{
    if (!gameboardModel) {
        return;
    }
    const std::string user = host().getCurrentUserData();
    if (!user.empty()) {
        gameboardModel->getCurrentUser().processJSON(user);
    }
    if (GuessChallengeData* data = getGuessData()) {
        data->processJSON(PXBridgeGameToApp::getBridge()->getGuessChallengeData());
        // Set after processJSON, so it holds whatever the host's data contained.
        data->firstRound = false;
    }
    gameboardModel->setState(GameboardModel::STATE_GUESS_CHALLENGE, false);
    // Stands in for the player's tap: the base constructor's observer turns it into
    // onIntroComplete. It follows setState so that it acts on the new round.
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(name::kTapToStart);
}
