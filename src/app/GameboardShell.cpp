#include "app/GameboardShell.h"

#include "app/GameController.h"
#include "app/ScreenManager.h"

void GameboardShell::setScreen(int screenId, bool transition)
{
    if (screenId >= 0) {
        ScreenManager::sharedManager()->setScreen(static_cast<ScreenID::ID>(screenId), transition);
    }
}

void GameboardShell::returnToNativeMenu()
{
    GameController::sharedController()->returnToNativeMenu();
}
