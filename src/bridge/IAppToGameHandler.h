// bridge/IAppToGameHandler.h
#pragma once

// What the host-to-game calls need from the running game: the game application registers
// itself here (CSMBridgeAppToGame::setHandler) when it starts and removes itself when it shuts
// down. Until then the calls that need it do nothing and answer their defaults.

#include <string>
#include <vector>

class IAppToGameHandler {
public:
    virtual ~IAppToGameHandler() = default;

    // The game controller routes CSMBridgeAppToGame::pendingGameURL.
    virtual void routePendingGameURL() = 0;
    // True when `matchId` was the match loaded and the game went back to the host's menu.
    virtual bool interruptMatch(const std::string& matchId) = 0;
    virtual void feedItemDeleted(const std::string& itemId) = 0;
    virtual void notifyChatCountUpdated(int count) = 0;
    virtual std::vector<unsigned char> getDrawTrack() = 0;
    virtual std::vector<unsigned char> getGuessTrack(int count) = 0;
    // Destroys the application delegate; the handler is forgotten right after.
    virtual void destroyGameApplication() = 0;
};
