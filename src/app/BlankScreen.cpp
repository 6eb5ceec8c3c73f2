/*
 * Shows the game view's background while this screen is up and hides it afterwards, doing nothing
 * when no view exists.
 */
#include "app/BlankScreen.h"

#include "app/GameView.h"

AbstractScreen* BlankScreen::create()
{
    return engine::createAutoreleased<BlankScreen>();
}

void BlankScreen::screenWillAppear()
{
    if (GameView* view = GameView::existingView()) {
        view->setBGVisible(true);
    }
}

void BlankScreen::screenWillDisappear()
{
    if (GameView* view = GameView::existingView()) {
        view->setBGVisible(false);
    }
}
