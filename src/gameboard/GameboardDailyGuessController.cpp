/*
 * Plays one drawing fetched from the host and settles one guess on it. start() loads the track
 * into the replay and the word into gameboardModel before the screen shows; a right answer or a
 * pass then settles the guess, showGameResultsScreen turns the model's result into streak, reward
 * and host report, and onTurnTransitionComplete leaves the screen. guessOver is the latch between
 * the outcomes: whichever comes first sets it, and the other then does nothing. Derived classes
 * can change the drawing and the screen id through the virtual methods and keep this order.
 */
#include "gameboard/GameboardDailyGuessController.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "bridge/PXBridgeGameToApp.h"
#include "framework/CSMLogger.h"
#include "gameboard/GameboardModel.h"
#include "gameboard/IGameboardShell.h"
#include "gameboard/IGameboardView.h"
#include "gameboard/TileRackModel.h"
#include "model/DailyGuessData.h"
#include "model/Model.h"
#include "model/NumberConversion.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"
#include "records/DrawingParser.h"

#include <vector>

namespace {

CSMBridgeGameToApp& host()
{
    return *CSMBridgeGameToApp::getBridge();
}

} // namespace

DailyGuessData* GameboardDailyGuessController::getDailyData()
{
    return Model::sharedModel()->get<DailyGuessData>(Model::SLOT_DAILY_GUESS);
}

void GameboardDailyGuessController::start(bool transition)
{
    AbstractGameboardController::start(transition);
    beginTurn(nullptr);
    // Runs before showScreen, so the word, the category and the playback speed are in place when
    // the screen appears.
    prepNewDrawingTrack();
    if (TileRackModel* rack = TileRackModel::shared()) {
        rack->fetchStarRevealCost();
    }
    showScreen(getScreenId(), transition);
    scheduleUpdate();
}

void GameboardDailyGuessController::prepNewDrawingTrack()
{
    const DailyGuessData* daily = getDailyData();
    // Both ends of the index are checked: with three urls, 0 to 2 pass, while -1 and 3 lead to a
    // null key and so to an empty drawing.
    const bool hasDrawing = daily && daily->drawingIndex >= 0
        && static_cast<std::size_t>(daily->drawingIndex) < daily->drawingUrls.size();
    loadDrawing(hasDrawing ? &daily->drawingUrls[daily->drawingIndex] : nullptr, daily ? daily->word : std::string());
}

void GameboardDailyGuessController::loadDrawing(const std::string* key, const std::string& word)
{
    std::vector<unsigned char> track;
    if (key) {
        // A failed fetch leaves `track` empty and goes on, so that load() still replaces the
        // drawing of the turn before.
        try {
            track = host().getTrack(*key);
        } catch (...) {
            CSMLOG(CSMLOG_WARNING, "the drawing %.64s could not be fetched", key->c_str());
        }
    }
    replay.load(track);
    if (gameboardModel) {
        const DrawingParser& drawing = replay.getParser();
        gameboardModel->word = word.empty() ? drawing.getMetaString("word") : word;
        gameboardModel->category = drawing.getMetaString("category");
        gameboardModel->categoryId = saturatingInt32(drawing.getMetaNumber("categoryId"));
        // Cleared so that no word list entry of an earlier turn stays beside the new word.
        gameboardModel->currentWord = WordListItem();
        host().setStringPropertyForCurrentUser("lastWordGuessed", gameboardModel->word);
    }
    checkDrawingPlayable();
    // Depends on the length of the loaded drawing, so it is worked out again after each load.
    playbackSpeed = calculatePlaybackSpeed();
}

void GameboardDailyGuessController::onIntroComplete(engine::Ref* sender)
{
    // The information view that follows the intro closes with the same notification.
    if (active && !introDone) {
        GameboardGuessingController::onIntroComplete(sender);
    }
}

bool GameboardDailyGuessController::settleCorrectGuess()
{
    // True for the first right answer of a playable drawing, which keeps guessCorrect from
    // counting a repeated answer twice.
    if (guessOver || !isDrawingPlayable()) {
        return false;
    }
    guessOver = true;
    guessWasCorrect = true;
    return true;
}

void GameboardDailyGuessController::guessCorrect()
{
    if (settleCorrectGuess()) {
        if (DailyGuessData* daily = getDailyData()) {
            daily->correctCount = saturatingAdd(daily->correctCount, 1);
        }
    }
}

void GameboardDailyGuessController::giveUp()
{
    if (guessOver) {
        return;
    }
    // Callbacks scheduled for this controller are dropped first, so none of them fires once the
    // loss is showing.
    engine::Director::sharedDirector()->getScheduler().unscheduleAllForTarget(this);
    guessOver = true;
    onShowLose();
}

void GameboardDailyGuessController::grantReward(const std::string& kind, int32_t amount, const std::string& reason)
{
    if (kind == "soft") {
        awardSoftCurrency(amount, reason);
    } else if (kind == "hard") {
        awardHardCurrency(amount, reason);
    }
}

void GameboardDailyGuessController::showGameResultsScreen(int)
{
    if (!active || !gameboardModel) {
        return;
    }
    turnFinished = true;
    DailyGuessData* daily = getDailyData();
    // The streak moves before the results show, so that they show the new one.
    if (gameboardModel->result == GameboardModel::RESULT_LOSE) {
        // A loss resets the streak and returns before the reward branch; the host is told even
        // when there is no daily data.
        if (daily) {
            daily->streak = 0;
        }
        if (view) {
            view->showFail();
        }
        PXBridgeGameToApp::getBridge()->completeDailyGuess(false);
        return;
    }
    if (daily) {
        // The reward and its reason are read before the streak moves: on a streak of 2 the reason
        // ends in "/2", then the streak becomes 3 and the success view can show it.
        const DailyData::Reward reward = daily->getCurrentRewardAmount();
        grantReward(reward.kind, reward.amount, "daily_guess/" + getTrackingWordValue() + "/" + std::to_string(daily->streak));
        daily->streak = saturatingAdd(daily->streak, 1);
    }
    if (view) {
        view->showSuccess();
    }
    PXBridgeGameToApp::getBridge()->completeDailyGuess(true);
}

void GameboardDailyGuessController::onTurnTransitionComplete(engine::Ref*)
{
    if (!active) {
        return;
    }
    // Counted without looking at the result, so a lost day counts as well.
    host().incrementIntPropertyForCurrentUser("totalDailyGuesses", 1);
    // A missing shell is logged and the turn still ends, so the controller does not stay active.
    if (IGameboardShell* shell = gameboardModel ? gameboardModel->getShell() : nullptr) {
        shell->returnToNativeAndShowInterstitial("dailyguess");
    } else {
        CSMLOG(CSMLOG_ERROR, "no game shell to hand the player back to the menu");
    }
    end();
}

std::string GameboardDailyGuessController::getTrackingTurnValue()
{
    const DailyGuessData* daily = getDailyData();
    return std::to_string(daily ? daily->streak : 0);
}
