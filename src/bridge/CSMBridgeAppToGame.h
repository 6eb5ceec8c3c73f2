// bridge/CSMBridgeAppToGame.h
#pragma once

// The host-to-game calls the natives forward to. The game URL is stored until the game routes
// it; the rest reaches the running game through the registered IAppToGameHandler and does
// nothing (answering defaults) while none is registered. Game thread only.

#include <string>
#include <vector>

class IAppToGameHandler;

class CSMBridgeAppToGame {
public:
    // The game URL that waits for routing; empty at start.
    static std::string pendingGameURL;

    static void setGameURL(const std::string& url);
    static void gameWillAppear();
    static void gameDidAppear();
    static void feedItemDeleted(const std::string& itemId);
    static void notifyChatCountUpdated(int count);
    static bool interruptMatch(const std::string& matchId);
    static int generateImageFromDraftsman(const unsigned char* track, int trackLength, int width, int height,
                                          int* outLength);
    static std::vector<unsigned char> getDrawTrack();
    static std::vector<unsigned char> getGuessTrack(int count);

    // Destroys the game application, if one is registered, forgets it and drops every pending
    // host callback, so an answer that arrives later runs nothing.
    static void deallocGameApplication();

    // The handler is not owned; null unregisters.
    static void setHandler(IAppToGameHandler* handler);
    static IAppToGameHandler* getHandler();
};
