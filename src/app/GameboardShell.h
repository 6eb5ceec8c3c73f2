// app/GameboardShell.h
#pragma once

// The game shell as the gameboard sees it: modes show their screens through the screen
// manager and hand the player back through the game controller.

#include "gameboard/IGameboardShell.h"

class GameboardShell : public IGameboardShell {
public:
    void setScreen(int screenId, bool transition) override;
    void returnToNativeMenu() override;
};
