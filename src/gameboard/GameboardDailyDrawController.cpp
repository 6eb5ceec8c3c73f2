/*
 * Runs a drawing turn whose word comes from shared daily data instead of a word choice. Recording
 * starts when the intro ends; submitting packs the track, closes the turn and plays a closing
 * animation, and the end of that animation pays the reward, hands the drawing over and ends the
 * turn. Undo, saving and replay are inherited. turnFinished blocks a second submit and
 * awaitingTransition a second pay-out. The daily data is looked up afresh for each use and may be
 * null, which gives an empty word, a streak of 0 and no reward.
 */
#include "gameboard/GameboardDailyDrawController.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "bridge/PXBridgeGameToApp.h"
#include "gameboard/GameboardModel.h"
#include "gameboard/GameboardNotificationNames.h"
#include "gameboard/IGameboardDrawingView.h"
#include "gameboard/IGameboardShell.h"
#include "model/DailyDrawData.h"
#include "model/Model.h"
#include "model/NumberConversion.h"
#include "platform/engine/NotificationCenter.h"
#include "records/DrawingAutoRecovery.h"
#include "records/DrawingParser.h"
#include "records/DrawingRecorder.h"

namespace {

CSMBridgeGameToApp& host()
{
    return *CSMBridgeGameToApp::getBridge();
}

constexpr const char kDailyId[] = "dailydraw";

} // namespace

GameboardDailyDrawController::GameboardDailyDrawController() : GameboardDrawingController(kScreen) {}

DailyDrawData* GameboardDailyDrawController::getDailyData() const
{
    return Model::sharedModel()->get<DailyDrawData>(Model::SLOT_DAILY_DRAW);
}

std::string GameboardDailyDrawController::dailyWord() const
{
    const DailyDrawData* daily = getDailyData();
    return daily ? daily->word : std::string();
}

std::string GameboardDailyDrawController::getTrackingTurnValue()
{
    const DailyDrawData* daily = getDailyData();
    return std::to_string(daily ? daily->streak : 0);
}

void GameboardDailyDrawController::onIntroComplete(engine::Ref*)
{
    // A second tap on start finds the recorder running and stops here, so a drawing under way is
    // not started over.
    if (!active || !drawingRecorder || drawingRecorder->isRecording()) {
        return;
    }
    paused = false;
    turnFinished = false;
    startDrawingRecorder();
    trackAction("start", false);
}

void GameboardDailyDrawController::startDrawingRecorder()
{
    drawingRecorder->startRecording();
    addFirstStep();
    drawingRecorder->increaseRecorderCapacity();
    const std::string word = dailyWord();
    drawingRecorder->recordMetaData("word", word);
    host().setStringPropertyForCurrentUser("lastWordDrawn", word);
    beginReplayOfSavedDrawing();
}

void GameboardDailyDrawController::onSubmitDrawing(engine::Ref*)
{
    if (!readyToSubmit() || turnFinished) {
        return;
    }
    // A track that could not be packed leaves turnFinished false, so the player keeps the drawing
    // and can submit again.
    if (!takeTrackForSubmit()) {
        return;
    }
    turnFinished = true;
    awaitingTransition = true;
    IGameboardDrawingView* screen = drawingView();
    // Without a drawing view there is no animation to wait for, so the turn is completed directly.
    // awaitingTransition must be set by then, or the handler would return early.
    if (!screen) {
        onTurnTransitionComplete(nullptr);
        return;
    }
    // Observed before the animation starts, so that an end posted at once is still heard.
    engine::NotificationCenter::sharedNotificationCenter()->addObserver(
        this, GameboardNotificationName::kTurnTransitionComplete, [this](void*) { onTurnTransitionComplete(nullptr); });
    screen->showDrawingDoneAnimation();
}

void GameboardDailyDrawController::onTurnTransitionComplete(engine::Ref*)
{
    // Removed ahead of the checks, so the observer goes even when the turn has been left in the
    // meantime.
    engine::NotificationCenter::sharedNotificationCenter()->removeObserver(
        this, GameboardNotificationName::kTurnTransitionComplete);
    if (!active || !awaitingTransition) {
        return;
    }
    awaitingTransition = false;
    const std::vector<unsigned char>& track = drawingRecorder->getDrawingForSubmit();
    const std::string image = saveDrawingBitmap();
    const std::string word = dailyWord();
    if (DailyDrawData* daily = getDailyData()) {
        const DailyDrawData::Reward reward = daily->getCurrentRewardAmount();
        // Built before the streak moves: the word "cat" on a streak of 4 gives "daily_draw/cat/4",
        // and the streak then becomes 5.
        const std::string reason = "daily_draw/" + word + "/" + std::to_string(daily->streak);
        if (reward.kind == "soft") {
            awardSoftCurrency(reward.amount, reason);
        } else if (reward.kind == "hard") {
            awardHardCurrency(reward.amount, reason);
        }
        daily->streak = saturatingAdd(daily->streak, 1);
    }
    host().incrementIntPropertyForCurrentUser("totalDailyDraws", 1);
    const std::string share = shareJson(false);
    if (IGameboardShell* shell = gameboardModel->getShell()) {
        shell->returnToNativeAndShareMedia(word, "media", track, image, share);
    }
    PXBridgeGameToApp::getBridge()->completeDailyDraw();
    // Comes last because end() stops the recorder and drops the save, while the track is still
    // needed for the hand-over above.
    end();
}

void GameboardDailyDrawController::startAutoRecovery()
{
    awaitingTransition = false;
    recoveryParser = beginAutoRecovery(kDailyId, 0);
    if (!recoveryParser) {
        return;
    }
    const std::string word = dailyWord();
    if (recoveryParser->getMetaString("word") != word) {
        // Another day's drawing: it can never be sent as today's.
        recoveryParser.reset();
        // Just the file goes. The autosaver that beginAutoRecovery set up stays and saves today's
        // drawing under the same id.
        DrawingAutoRecovery::deleteAutosave(kDailyId, 0);
        return;
    }
    askToResume(host().formatLocalizedStringWithName("Game", "AUTORECOVERY_TITLE", "drawingWord", word));
}

void GameboardDailyDrawController::onAutoRecoveryNoticeDismissed(const std::string& json)
{
    // A confirmed answer needs no work here: the parser is kept, and startDrawingRecorder replays
    // it once the intro is over.
    if (takeResumeAnswer() && !isConfirmed(json)) {
        recoveryParser.reset();
    }
}
