/*
 * Replays a guess on a rack the player cannot touch. Each appearance links the controller, deals
 * the rack from the model's word and tiles, and shows the information view. Recorded commands then
 * arrive through processRemoteGuessingCommands, which moves tiles directly but posts a pass or a
 * win as a notification. The results layers are opened separately, by showSuccess and showFail.
 */
#include "screens/GameboardPlaybackScreen.h"

#include "gameboard/GameboardModel.h"
#include "gameboard/GameboardNotificationNames.h"
#include "gameboard/GameboardPlaybackController.h"
#include "model/MatchData.h"
#include "model/Model.h"
#include "model/UserData.h"
#include "model/ViewMetrics.h"
#include "records/GuessingCommand.h"
#include "screens/AbstractGameboardInfoView.h"
#include "screens/DrawingArea.h"
#include "screens/GameResultsLossLayer.h"
#include "screens/GameResultsWinLayer.h"
#include "screens/GameboardNavBar.h"
#include "screens/GameboardPlaybackInfoView.h"
#include "screens/PlaybackControls.h"
#include "screens/TileRackV2.h"
#include "ui/BlockerNode.h"

#include "platform/engine/Director.h"
#include "platform/engine/NotificationCenter.h"

#include <cmath>

namespace {

MatchData* match()
{
    return Model::sharedModel()->get<MatchData>(Model::SLOT_MATCH);
}

void post(const char* name)
{
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(name);
}

} // namespace

AbstractScreen* GameboardPlaybackScreen::create()
{
    return engine::createAutoreleased<GameboardPlaybackScreen>();
}

bool GameboardPlaybackScreen::init()
{
    if (!AbstractGameboardScreen::init()) {
        return false;
    }
    playbackControls = PlaybackControls::create();
    if (!playbackControls) {
        return false;
    }
    // A plain pointer into the controls, which the screen itself holds by RefPtr.
    tileRack = playbackControls->getTileRack();
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    const float rackHeight = tileRack->updateDisplayLayout(0);
    // The canvas takes what the bar and the rack leave, rounded down to a whole height. With a
    // window 800 high, a bar of 60 and a rack of 200.5, it is 539 high and starts at y = 201,
    // directly under the bar and just clear of the rack.
    drawingAreaSize = engine::Size(window.width, std::floor(window.height - ViewMetrics::topBarHeight - rackHeight));
    drawingAreaPosition = engine::Vec2(0, window.height - drawingAreaSize.height - ViewMetrics::topBarHeight);
    overlay->addChild(navBar.get(), kZNavBar);
    overlay->addChild(playbackControls.get(), kZControls);
    return true;
}

void GameboardPlaybackScreen::screenWillAppear()
{
    AbstractGameboardScreen::screenWillAppear();
    attachCurrentController<GameboardPlaybackController>();
    if (drawingArea) {
        drawingArea->setIsInteractive(false);
    }
    playbackControls->reset();
    playbackControls->alignToDrawingArea(drawingArea);
    GameboardModel* model = gameboardModel();
    // The rack is set up for the word first and then given the guesser's recorded tiles. Without a
    // model both strings are empty.
    tileRack->initForPlayback(model ? model->word : std::string());
    tileRack->setTilesForPlayback(model ? model->playbackTiles : std::string());
    tileRack->setIsInteractive(false);
    const MatchData* current = match();
    const std::string opponent = model ? model->getOpponent().displayName : std::string();
    navBar->displayUserModeInfo(current ? current->lastStreak : 0, opponent);
    // The view must be set for this opponent before showGameInfo is called.
    setInfoView(GameboardPlaybackInfoView::createWithOffsetY(ViewMetrics::topBarHeight, opponent));
    showGameInfo();
}

void GameboardPlaybackScreen::screenDidDisappear()
{
    AbstractGameboardScreen::screenDidDisappear();
    if (tileRack) {
        tileRack->reset();
    }
}

void GameboardPlaybackScreen::processRemoteGuessingCommands(
    const std::vector<std::shared_ptr<GuessingCommand>>& commands)
{
    // Commands are applied in the order given, since each tile move builds on the rack the earlier
    // ones left. Null entries and kinds without a case are skipped.
    for (const std::shared_ptr<GuessingCommand>& command : commands) {
        if (!command) {
            continue;
        }
        switch (command->kind) {
        case GuessingCommandType::MOVE_TILES: tileRack->moveTiles(command->from, command->to); break;
        // The recorded seed is passed on, so the shuffle is driven by the guesser's command and
        // not by a fresh random choice.
        case GuessingCommandType::SHUFFLE: tileRack->shuffleTiles(command->shuffleSeed); break;
        case GuessingCommandType::RECALL: tileRack->recallTiles(); break;
        case GuessingCommandType::GIVE_UP: post(GameboardNotificationName::kPass); break;
        case GuessingCommandType::LOCK_LETTER: tileRack->lockLetter(command->from); break;
        case GuessingCommandType::WIN: post(GameboardNotificationName::kShowWin); break;
        default: break;
        }
    }
}

void GameboardPlaybackScreen::showCorrectGuess()
{
    tileRack->showCorrect();
}

void GameboardPlaybackScreen::showIncorrectGuess()
{
    tileRack->showIncorrect();
}

void GameboardPlaybackScreen::showSuccess()
{
    tileRack->hideSelectedTiles();
    const GameboardModel* model = gameboardModel();
    // The word's own reward counts only once the word is loaded; otherwise the controller's
    // default is shown. Missing match data shows both streaks as 0.
    const int reward = (model && model->currentWord.loaded) ? model->currentWord.reward
                                                            : GameboardPlaybackController::kDefaultReward;
    const MatchData* current = match();
    showResultsLayer(GameResultsWinLayer::create(reward, current ? current->lastStreak : 0,
                                                 current ? current->currentStreak : 0, false));
}

void GameboardPlaybackScreen::showFail()
{
    // A replayed pass blocks the screen; the loss layer's button must stay reachable.
    unblockInteraction();
    tileRack->setIsInteractive(false);
    const MatchData* current = match();
    showResultsLayer(GameResultsLossLayer::create(current ? current->lastStreak : 0,
                                                  current ? current->currentStreak : 0, false));
}
