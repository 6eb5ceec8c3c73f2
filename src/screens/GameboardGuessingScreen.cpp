/*
 * Runs a match guess between the tile rack, the playback controls and the guessing controller.
 * `init` creates the controls once and gives the drawing area the space between the top bar and
 * the rack; each appearance attaches the current controller, resets the controls for the turn's
 * word and pauses behind the information view. Commands from the controls pass through
 * `onLocalGuessingCommand` to the controller, which answers by calling back for correct or wrong
 * guesses, pauses, the end of the drawing and the results layers. `tileRack` belongs to the
 * guessing controls and is only borrowed here.
 */
#include "screens/GameboardGuessingScreen.h"

#include "gameboard/GameboardGuessingController.h"
#include "gameboard/GameboardModel.h"
#include "gameboard/GameboardNotificationNames.h"
#include "model/MatchData.h"
#include "model/Model.h"
#include "model/MoveData.h"
#include "model/UserData.h"
#include "model/ViewMetrics.h"
#include "records/GuessingCommand.h"
#include "screens/AbstractGameboardInfoView.h"
#include "screens/DrawingArea.h"
#include "screens/GameResultsLossLayer.h"
#include "screens/GameResultsWinLayer.h"
#include "screens/GameboardGuessingInfoView.h"
#include "screens/GameboardNavBar.h"
#include "screens/GuessingControls.h"
#include "screens/TileRackV2.h"
#include "ui/BlockerNode.h"

#include "platform/engine/Director.h"
#include "platform/engine/NotificationCenter.h"

#include <cmath>

namespace {

// Null when the model has no match; callers then use streaks of 0.
MatchData* match()
{
    return Model::sharedModel()->get<MatchData>(Model::SLOT_MATCH);
}

// True when the guess is of the match's latest move, one that carries its moment.
bool guessFromMove(const GameboardModel* model)
{
    const MatchData* current = match();
    return model && current && model->getState() == GameboardModel::STATE_MATCH_GUESS && current->theirDrawMove
        && !current->theirDrawMove->timestamp.empty();
}

} // namespace

AbstractScreen* GameboardGuessingScreen::create()
{
    return engine::createAutoreleased<GameboardGuessingScreen>();
}

// Makes a new object at each call, despite its name. `init` calls it once and keeps the result,
// which lets a subclass supply its own controls; later code must use the `guessingControls`
// member.
GuessingControls* GameboardGuessingScreen::getGuessingControls()
{
    return GuessingControls::create();
}

bool GameboardGuessingScreen::init()
{
    if (!AbstractGameboardScreen::init()) {
        return false;
    }
    guessingControls = getGuessingControls();
    if (!guessingControls) {
        return false;
    }
    tileRack = guessingControls->getTileRack();
    guessingControls->setGuessingTarget(
        GuessingControls::GuessingTarget(this, &GameboardGuessingScreen::onLocalGuessingCommand));
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    const float rackHeight = tileRack->updateDisplayLayout(0);
    // With a 768 × 1024 window, a top bar of 60 and a rack of 200.5, the height is 763.5 rounded
    // down to 763 and the bottom edge lies at 1024 - 763 - 60 = 201. The area thus touches the
    // bar, and the half unit lost to rounding becomes a gap above the rack.
    drawingAreaSize = engine::Size(window.width, std::floor(window.height - ViewMetrics::topBarHeight - rackHeight));
    drawingAreaPosition = engine::Vec2(0, window.height - drawingAreaSize.height - ViewMetrics::topBarHeight);
    overlay->addChild(navBar.get(), kZNavBar);
    overlay->addChild(guessingControls.get(), kZControls);
    return true;
}

void GameboardGuessingScreen::screenWillAppear()
{
    AbstractGameboardScreen::screenWillAppear();
    // May give null when the running controller is of another kind, hence the test before
    // `setPause` below.
    GameboardGuessingController* guessing = attachCurrentController<GameboardGuessingController>();
    setUpControlsForTurn();
    GameboardModel* model = gameboardModel();
    const MatchData* current = match();
    if (model) {
        navBar->displayUserModeInfo(current ? current->currentStreak : 0, model->getOpponent().displayName);
    }
    setInfoView(GameboardGuessingInfoView::createWithOffsetY(ViewMetrics::topBarHeight,
                                                             model ? model->getOpponent().displayName : ""));
    showGameInfo();
    if (guessing) {
        // Holds the drawing while the information view is up, so none of it plays before the
        // player starts the guess.
        guessing->setPause(true);
    }
    // Clears the mark `drawingComplete` may have left in an earlier turn.
    guessingControls->setDrawingComplete(false);
    guessingControls->hidePlaybackControls();
    guessingControls->showPlaybackControls();
}

void GameboardGuessingScreen::screenDidDisappear()
{
    AbstractGameboardScreen::screenDidDisappear();
    // The rack is null if `init` stopped before the controls were made.
    if (tileRack) {
        tileRack->reset();
    }
}

// The order matters: the controls are reset first, so the alignment, the word and the interactive
// state set afterwards stay in force. The rack is fetched again after the reset instead of
// trusting the earlier pointer. Without a model it is prepared for an empty word.
void GameboardGuessingScreen::setUpControlsForTurn()
{
    if (drawingArea) {
        drawingArea->setIsInteractive(false);
    }
    guessingControls->reset();
    guessingControls->alignToDrawingArea(drawingArea);
    guessingControls->setIsInteractive(true);
    tileRack = guessingControls->getTileRack();
    const GameboardModel* model = gameboardModel();
    tileRack->initForGuessing(model ? model->word : std::string());
    tileRack->setIsInteractive(true);
}

void GameboardGuessingScreen::onLocalGuessingCommand(GuessingCommand* command)
{
    // With no controller attached the command is dropped.
    if (controller) {
        controller->processGuessingCommand(command);
    }
}

// --- What the controller asks

void GameboardGuessingScreen::showCorrectGuess()
{
    // The controls are taken out of the paused state and locked before the rack shows the
    // solution, so no further input from them follows a correct guess.
    guessingControls->resetPause();
    guessingControls->setIsInteractive(false);
    guessingControls->hidePlaybackControls();
    tileRack->showCorrect();
}

void GameboardGuessingScreen::showIncorrectGuess()
{
    tileRack->showIncorrect();
}

void GameboardGuessingScreen::onPause()
{
    // Goes through the same handler as the pause button, with no sender. The check keeps a
    // repeated request from pressing it twice; `onUnPause` mirrors this.
    if (!guessingControls->checkPause()) {
        guessingControls->onPauseClick(nullptr);
    }
}

void GameboardGuessingScreen::onUnPause()
{
    if (guessingControls->checkPause()) {
        guessingControls->onPlayClick(nullptr);
    }
}

void GameboardGuessingScreen::resetDrawingArea()
{
    if (drawingArea) {
        // Emptied first, then brought back to the size worked out in `init`.
        drawingArea->reset();
        drawingArea->resizeDrawingArea(drawingAreaSize, resizeMode);
    }
}

void GameboardGuessingScreen::revealPurchasedLetter()
{
    tileRack->revealPurchasedLetter();
}

void GameboardGuessingScreen::drawingComplete(bool instant)
{
    // Posted for an instant drawing too; only one that was really played switches the controls
    // from playback to replay.
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(
        GameboardNotificationName::kDrawingPlaybackDone);
    if (!instant) {
        guessingControls->setDrawingComplete(true);
        guessingControls->hidePlaybackControls();
        guessingControls->activateReplayButton();
    }
}

// --- Results

int GameboardGuessingScreen::currentReward()
{
    const GameboardModel* model = gameboardModel();
    // The word's own reward counts only once the word is loaded; until then the controller's
    // default stands in.
    return (model && model->currentWord.loaded) ? model->currentWord.reward
                                                : GameboardGuessingController::kDefaultReward;
}

void GameboardGuessingScreen::showSuccess()
{
    tileRack->hideSelectedTiles();
    const MatchData* current = match();
    // The streak before and the streak now are passed separately, both 0 without a match. The last
    // argument is true only for a match guess whose draw move has a timestamp.
    showResultsLayer(GameResultsWinLayer::create(currentReward(), current ? current->lastStreak : 0,
                                                 current ? current->currentStreak : 0, guessFromMove(gameboardModel())));
}

void GameboardGuessingScreen::showFail()
{
    // A pass leaves the blocker of its question up; the loss layer's button must be reachable.
    unblockInteraction();
    // Lifting the blocker lets touches through to the tiles again, so the rack and the controls
    // are switched off after it, before the loss layer appears.
    tileRack->setIsInteractive(false);
    guessingControls->setIsInteractive(false);
    const MatchData* current = match();
    showResultsLayer(GameResultsLossLayer::create(current ? current->lastStreak : 0,
                                                  current ? current->currentStreak : 0, guessFromMove(gameboardModel())));
}
