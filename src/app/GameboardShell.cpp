/*
 * Two routes lead out of the gameboard code here: a screen number goes to the ScreenManager
 * singleton, and each way of handing the player back goes to the GameController singleton. The
 * shell keeps no state and looks the singleton up again on every call. Arguments are passed on in
 * the order received, and no result comes back to the caller.
 */
#include "app/GameboardShell.h"

#include "app/GameController.h"
#include "app/ScreenManager.h"

void GameboardShell::setScreen(int screenId, bool transition)
{
    // Negative numbers must stop here because ScreenID::ID is unsigned: -1 would become
    // 4294967295, which ScreenManager would look up like any other number.
    if (screenId >= 0) {
        // The bool argument selects the bool overload: true slides in from the right, false
        // switches without a transition. An int would select the overload that takes a transition
        // kind.
        ScreenManager::sharedManager()->setScreen(static_cast<ScreenID::ID>(screenId), transition);
    }
}

void GameboardShell::returnToNativeMenu()
{
    GameController::sharedController()->returnToNativeMenu();
}

void GameboardShell::returnToNativeAndSubmitAndShareMove(const std::string& matchId,
                                                         const std::vector<unsigned char>& track,
                                                         const std::string& imagePath, const std::string& moveJson,
                                                         const std::string& gameDataJson,
                                                         const std::string& shareJson, bool flag)
{
    GameController::sharedController()->returnToNativeAndSubmitAndShareMove(matchId, track, imagePath, moveJson,
                                                                             gameDataJson, shareJson, flag);
}

void GameboardShell::returnToNativeAndShareMedia(const std::string& title, const std::string& mediaKind,
                                                 const std::vector<unsigned char>& track,
                                                 const std::string& imagePath, const std::string& shareJson)
{
    GameController::sharedController()->returnToNativeAndShareMedia(title, mediaKind, track, imagePath, shareJson);
}

void GameboardShell::returnToNativeAndShowInterstitial(const std::string& reason)
{
    GameController::sharedController()->returnToNativeAndShowInterstitial(reason);
}

void GameboardShell::returnToNativeDetailView(const std::string& itemId, bool comments)
{
    GameController::sharedController()->returnToNativeDetailView(itemId, comments);
}

void GameboardShell::returnToNativeLikesView(const std::string& itemId)
{
    GameController::sharedController()->returnToNativeLikesView(itemId);
}

void GameboardShell::returnToNativeUserDetailView(const std::string& userId)
{
    GameController::sharedController()->returnToNativeUserDetailView(userId);
}
