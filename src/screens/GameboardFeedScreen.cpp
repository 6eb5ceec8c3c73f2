/*
 * Prepares a full-window, non-interactive drawing area for a replay and passes the running feed
 * controller, the word and the author to the information layer. The controller's calls come back
 * through `drawingComplete` and `resetDrawingArea`, which show and hide the end-of-replay display.
 */
#include "screens/GameboardFeedScreen.h"

#include "gameboard/GameboardFeedController.h"
#include "gameboard/GameboardModel.h"
#include "model/UserData.h"
#include "screens/AbstractGameboardInfoView.h"
#include "screens/DrawingArea.h"
#include "screens/GameboardFeedInfo.h"
#include "screens/GameboardNavBar.h"
#include "ui/BlockerNode.h"

#include "platform/engine/Director.h"

AbstractScreen* GameboardFeedScreen::create()
{
    return engine::createAutoreleased<GameboardFeedScreen>();
}

bool GameboardFeedScreen::init()
{
    if (!AbstractGameboardScreen::init()) {
        return false;
    }
    feedInfo = GameboardFeedInfo::create();
    if (!feedInfo) {
        return false;
    }
    drawingAreaSize = engine::Director::sharedDirector()->getWinSize();
    drawingAreaPosition = engine::Vec2(0, 0);
    resizeMode = DrawingArea::RESIZE_UNIFORM;
    overlay->addChild(feedInfo.get(), kZControls);
    return true;
}

void GameboardFeedScreen::screenWillAppear()
{
    AbstractGameboardScreen::screenWillAppear();
    if (drawingArea) {
        drawingArea->setIsInteractive(false);
    }
    // The reset must come first: it lets go of the controller, so the other order would leave the
    // layer without the one just attached.
    feedInfo->reset();
    feedInfo->setController(attachCurrentController<GameboardFeedController>());
    const GameboardModel* model = gameboardModel();
    std::string word;
    std::string author;
    if (model) {
        const WordListItem& current = model->currentWord;
        // A loaded word prefers its display form and falls back to the plain one when that is
        // empty; otherwise the model's own word is used.
        word = current.loaded ? (current.displayWord.empty() ? current.word : current.displayWord) : model->word;
        author = model->getOpponent().displayName;
    }
    feedInfo->displayFeedInfo(word, author);
}

void GameboardFeedScreen::screenWillDisappear()
{
    feedInfo->reset();
    AbstractGameboardScreen::screenWillDisappear();
}

void GameboardFeedScreen::drawingComplete(bool instant)
{
    feedInfo->showDisplay(instant);
}

void GameboardFeedScreen::resetDrawingArea()
{
    if (drawingArea) {
        drawingArea->reset();
        // Uses the size and mode chosen in `init`, so a restarted replay gets the same fit.
        drawingArea->resizeDrawingArea(drawingAreaSize, resizeMode);
    }
    feedInfo->hideDisplay();
}
