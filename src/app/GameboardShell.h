// app/GameboardShell.h
#pragma once

// The game shell as the gameboard sees it: modes show their screens through the screen
// manager and hand the player back through the game controller.

#include "gameboard/IGameboardShell.h"

class GameboardShell : public IGameboardShell {
public:
    void setScreen(int screenId, bool transition) override;
    void returnToNativeMenu() override;
    void returnToNativeAndSubmitAndShareMove(const std::string& matchId, const std::vector<unsigned char>& track,
                                             const std::string& imagePath, const std::string& moveJson,
                                             const std::string& gameDataJson, const std::string& shareJson,
                                             bool flag) override;
    void returnToNativeAndShareMedia(const std::string& title, const std::string& mediaKind,
                                     const std::vector<unsigned char>& track, const std::string& imagePath,
                                     const std::string& shareJson) override;
    void returnToNativeAndShowInterstitial(const std::string& reason) override;
    void returnToNativeDetailView(const std::string& itemId, bool comments) override;
    void returnToNativeLikesView(const std::string& itemId) override;
    void returnToNativeUserDetailView(const std::string& userId) override;
};
