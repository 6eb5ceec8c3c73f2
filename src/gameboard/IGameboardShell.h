// gameboard/IGameboardShell.h
#pragma once

// What the gameboard needs of the game shell around it: the screen manager, to show a mode's
// screen, and the game controller, to hand the player back to the host's menus. The application
// installs one on the gameboard model (GameboardModel::setShell) and keeps it alive.

class IGameboardShell {
public:
    virtual ~IGameboardShell() = default;

    // Shows screen `screenId` as the only screen, with the transition (true) or without.
    virtual void setScreen(int screenId, bool transition) = 0;
    // Hands the player back to the host's menus; a second request during a hand-back is dropped.
    virtual void returnToNativeMenu() = 0;
};
