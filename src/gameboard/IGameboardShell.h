// gameboard/IGameboardShell.h
#pragma once

// What the gameboard needs of the game shell around it: the screen manager, to show a mode's
// screen, and the game controller, to hand the player back to the host's menus (or one of its
// feed views) with or without a finished turn. The application installs one on the gameboard model (GameboardModel::setShell)
// and keeps it alive.

#include <string>
#include <vector>

class IGameboardShell {
public:
    virtual ~IGameboardShell() = default;

    // Shows screen `screenId` as the only screen, with the transition (true) or without.
    virtual void setScreen(int screenId, bool transition) = 0;
    // Hands the player back to the host's menus; a second request during a hand-back is dropped.
    virtual void returnToNativeMenu() = 0;
    // Hands the player back with the drawn move to send and share.
    virtual void returnToNativeAndSubmitAndShareMove(const std::string& matchId,
                                                     const std::vector<unsigned char>& track,
                                                     const std::string& imagePath, const std::string& moveJson,
                                                     const std::string& gameDataJson, const std::string& shareJson,
                                                     bool flag) = 0;
    // Hands the player back with a drawing to share.
    virtual void returnToNativeAndShareMedia(const std::string& title, const std::string& mediaKind,
                                             const std::vector<unsigned char>& track, const std::string& imagePath,
                                             const std::string& shareJson) = 0;
    virtual void returnToNativeAndShowInterstitial(const std::string& reason) = 0;
    // The host's views of a feed item (its details, with the comments when `comments` is set,
    // and its likes) and of a player's profile. A shell without them hands back to the menu.
    virtual void returnToNativeDetailView(const std::string& itemId, bool comments)
    {
        (void)itemId;
        (void)comments;
        returnToNativeMenu();
    }
    virtual void returnToNativeLikesView(const std::string& itemId)
    {
        (void)itemId;
        returnToNativeMenu();
    }
    virtual void returnToNativeUserDetailView(const std::string& userId)
    {
        (void)userId;
        returnToNativeMenu();
    }
};
