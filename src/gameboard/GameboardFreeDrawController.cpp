/*
 * Runs a drawing session that ends in the shell's sharing view instead of a match move. The base
 * class supplies the recorder, the saving and the check that a drawing is sent once; the overrides
 * here change how recording starts, what is handed over and how a saved drawing is offered.
 * `onIntroComplete` starts the recorder and picks the tools, and `onSubmitDrawing` packs the
 * track, hands it over and ends the session. A saved drawing waits in `recoveryParser` until
 * `startDrawingRecorder` begins its replay.
 */
#include "gameboard/GameboardFreeDrawController.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "gameboard/GameboardModel.h"
#include "gameboard/IGameboardDrawingView.h"
#include "gameboard/IGameboardShell.h"
#include "model/Model.h"
#include "records/DrawingParser.h"
#include "records/DrawingRecorder.h"
#include "words/WordListModel.h"

namespace {

CSMBridgeGameToApp& host()
{
    return *CSMBridgeGameToApp::getBridge();
}

} // namespace

GameboardFreeDrawController::GameboardFreeDrawController() : GameboardDrawingController(kScreen) {}

void GameboardFreeDrawController::end()
{
    GameboardDrawingController::end();
    // The mode is reset after the base class has ended, so a tracking call made from there would
    // still carry the free-draw mode.
    if (gameboardModel) {
        gameboardModel->setDrawingMode(DrawingModeID::GAME);
        gameboardModel->setFreeDraw(false);
    }
}

std::string GameboardFreeDrawController::getTrackingModeValue() const
{
    // Without a model the mode counts as GAME and gives "normal".
    switch (gameboardModel ? gameboardModel->getDrawingMode() : DrawingModeID::GAME) {
    case DrawingModeID::FREEDRAW_PIXEL:
        return "pixel";
    case DrawingModeID::FREEDRAW_LITEBRITE:
        return "litebrite";
    default:
        return "normal";
    }
}

void GameboardFreeDrawController::trackAction(const std::string& action, bool withTime)
{
    // Calls the abstract controller directly, bypassing the drawing controller's own version, so
    // "start" in pixel mode is sent as "start/pixel".
    AbstractGameboardController::trackAction(action + "/" + getTrackingModeValue(), withTime);
}

void GameboardFreeDrawController::trackAction(const std::string& action, const std::string& suffix)
{
    AbstractGameboardController::trackAction(action + "/" + getTrackingModeValue(), suffix);
}

void GameboardFreeDrawController::onIntroComplete(engine::Ref*)
{
    // A repeated intro event during a recording is ignored, so it cannot start the recorder again
    // over the drawing in progress.
    if (!active || !drawingRecorder || drawingRecorder->isRecording()) {
        return;
    }
    paused = false;
    startDrawingRecorder();
    IGameboardDrawingView* screen = drawingView();
    if (screen && gameboardModel->getDrawingMode() == DrawingModeID::FREEDRAW_PIXEL) {
        screen->setToolCategory(kPixelToolCategory);
    } else if (screen && gameboardModel->getDrawingMode() == DrawingModeID::FREEDRAW_LITEBRITE) {
        screen->setToolCategory(kLiteBriteToolCategory);
    }
    trackAction("start", false);
}

void GameboardFreeDrawController::startDrawingRecorder()
{
    drawingRecorder->startRecording();
    addFirstStep();
    if (gameboardModel->currentWord.loaded) {
        // `GameboardFeedController::readTrackMeta` reads these same keys from a track, so a
        // renamed key would no longer be found there.
        drawingRecorder->recordMetaData("word", gameboardModel->currentWord.word);
        drawingRecorder->recordMetaData("wordId", static_cast<double>(gameboardModel->currentWord.id));
        if (WordListModel* words = Model::sharedModel()->get<WordListModel>(Model::SLOT_WORD_LIST)) {
            drawingRecorder->recordMetaData("locale", words->getWordListLocale());
        }
    }
    // Comes last because the saved drawing is replayed into the new recording, which must already
    // be running.
    beginReplayOfSavedDrawing();
}

void GameboardFreeDrawController::onSubmitDrawing(engine::Ref*)
{
    if (!readyToSubmit()) {
        return;
    }
    // Checked before `takeTrackForSubmit`, so an empty drawing never marks the turn as sent.
    if (!drawingRecorder->hasDrawingContent()) {
        leaveWithoutDrawing();
        return;
    }
    const std::vector<unsigned char>* track = takeTrackForSubmit();
    if (!track) {
        return;
    }
    const std::string image = saveDrawingBitmap();
    const WordListItem& word = gameboardModel->currentWord;
    // Empty without a word. Otherwise the display form is used, or the plain word when that is
    // empty: "cat" with no display form gives "cat".
    const std::string title = !word.loaded ? std::string() : word.displayWord.empty() ? word.word : word.displayWord;
    const std::string share = shareJson(word.loaded);
    // Counted only after the track was packed, so a failed attempt adds nothing.
    host().incrementIntPropertyForCurrentUser("totalFreeDrawsSent", 1);
    if (IGameboardShell* shell = gameboardModel->getShell()) {
        shell->returnToNativeAndShareMedia(title, "media", *track, image, share);
    }
    end();
}

void GameboardFreeDrawController::startAutoRecovery()
{
    // The id is fixed, so the normal, pixel and peg light modes share one save.
    recoveryParser = beginAutoRecovery("freedraw", 0);
    if (recoveryParser) {
        askToResume(host().getLocalizedString("Game", "AUTORECOVERY_FREEDRAW_TITLE"));
    }
}

void GameboardFreeDrawController::onAutoRecoveryNoticeDismissed(const std::string& json)
{
    // `takeResumeAnswer` stands first so that the question is used up whatever the answer. A
    // refusal drops the saved drawing; a confirmation leaves it for the replay, and an answer to
    // another turn's question changes nothing.
    if (takeResumeAnswer() && !isConfirmed(json)) {
        recoveryParser.reset();
    }
}
