/*
 * Relays host events and questions to one registered handler, which this class points to but does
 * not own. Without a handler, events are dropped and questions get false or an empty track. The
 * game URL is the exception: it is stored whether or not a handler exists, and a newer URL
 * replaces an older one.
 */
#include "bridge/CSMBridgeAppToGame.h"

#include "bridge/CallbackRegistry.h"
#include "bridge/IAppToGameHandler.h"

namespace {

IAppToGameHandler* handler = nullptr;

} // namespace

std::string CSMBridgeAppToGame::pendingGameURL;

void CSMBridgeAppToGame::setGameURL(const std::string& url)
{
    pendingGameURL = url;
}

void CSMBridgeAppToGame::gameWillAppear()
{
    if (handler) {
        handler->routePendingGameURL();
    }
}

void CSMBridgeAppToGame::gameDidAppear()
{
}

void CSMBridgeAppToGame::feedItemDeleted(const std::string& itemId)
{
    if (handler) {
        handler->feedItemDeleted(itemId);
    }
}

void CSMBridgeAppToGame::notifyChatCountUpdated(int count)
{
    if (handler) {
        handler->notifyChatCountUpdated(count);
    }
}

bool CSMBridgeAppToGame::interruptMatch(const std::string& matchId)
{
    return handler && handler->interruptMatch(matchId);
}

int CSMBridgeAppToGame::generateImageFromDraftsman(const unsigned char*, int, int, int, int*)
{
    return 0;
}

std::vector<unsigned char> CSMBridgeAppToGame::getDrawTrack()
{
    return handler ? handler->getDrawTrack() : std::vector<unsigned char>();
}

std::vector<unsigned char> CSMBridgeAppToGame::getGuessTrack(int count)
{
    return handler ? handler->getGuessTrack(count) : std::vector<unsigned char>();
}

void CSMBridgeAppToGame::deallocGameApplication()
{
    // The handler is unregistered before the game is destroyed, so a host call made during the
    // teardown finds none instead of reaching a half-destroyed game.
    IAppToGameHandler* current = handler;
    handler = nullptr;
    if (current) {
        current->destroyGameApplication();
    }
    // Runs last, so callbacks registered during the teardown are dropped too.
    flarion::clearCallbacks();
}

void CSMBridgeAppToGame::setHandler(IAppToGameHandler* newHandler)
{
    handler = newHandler;
}

IAppToGameHandler* CSMBridgeAppToGame::getHandler()
{
    return handler;
}
