/*
 * Connects screen numbers to the functions that create the screens. Most entries hand the screen
 * class's own create function to the manager; word selection goes through a local wrapper that
 * also gives the screen a callback for showing or hiding the game view's background.
 */
#include "app/GameScreens.h"

#include "app/GameView.h"
#include "app/ScreenManager.h"
#include "screens/GameboardDailyDrawScreen.h"
#include "screens/GameboardDailyGuessScreen.h"
#include "screens/GameboardDrawingScreen.h"
#include "screens/GameboardFeedScreen.h"
#include "screens/GameboardFreeDrawScreen.h"
#include "screens/GameboardGuessChallengeScreen.h"
#include "screens/GameboardGuessingScreen.h"
#include "screens/GameboardPlaybackScreen.h"
#include "screens/GameboardQueuedGuessScreen.h"
#include "screens/WordSelectScreen.h"

namespace {

void setGameBackgroundVisible(bool visible)
{
    // Looks up the view at each call and does nothing when there is none, so a late call during
    // shutdown cannot create a new view.
    if (GameView* view = GameView::existingView()) {
        view->setBGVisible(visible);
    }
}

AbstractScreen* createWordSelectScreen()
{
    WordSelectScreen* screen = WordSelectScreen::create();
    // A failed creation is passed on as null, without a switch being set.
    if (screen) {
        screen->setBackgroundSwitch(&setGameBackgroundVisible);
    }
    return screen;
}

} // namespace

void GameScreens::registerAll(ScreenManager& manager)
{
    // Registering WordSelectScreen::create directly would leave the screen without its background
    // switch.
    manager.registerScreen(ScreenID::WORD_SELECT, &createWordSelectScreen);
    manager.registerScreen(ScreenID::GAMEBOARD_GUESSING, &GameboardGuessingScreen::create);
    manager.registerScreen(ScreenID::GAMEBOARD_PLAYBACK, &GameboardPlaybackScreen::create);
    manager.registerScreen(ScreenID::GAMEBOARD_FEED, &GameboardFeedScreen::create);
    manager.registerScreen(ScreenID::GAMEBOARD_DRAWING, &GameboardDrawingScreen::create);
    manager.registerScreen(ScreenID::GAMEBOARD_FREE_DRAW, &GameboardFreeDrawScreen::create);
    manager.registerScreen(ScreenID::GAMEBOARD_DAILY_DRAW, &GameboardDailyDrawScreen::create);
    manager.registerScreen(ScreenID::GAMEBOARD_DAILY_GUESS, &GameboardDailyGuessScreen::create);
    manager.registerScreen(ScreenID::GAMEBOARD_QUEUED_GUESS, &GameboardQueuedGuessScreen::create);
    manager.registerScreen(ScreenID::GAMEBOARD_GUESS_CHALLENGE, &GameboardGuessChallengeScreen::create);
}
