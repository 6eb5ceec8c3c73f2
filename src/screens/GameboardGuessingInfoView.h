// screens/GameboardGuessingInfoView.h
#pragma once

// The information view of a match guess: whose drawing the player is about to guess and how the
// tiles work. Tapping it starts the guess (the controller's intro).

#include "screens/AbstractGameboardInfoView.h"

#include <string>

class GameboardGuessingInfoView : public AbstractGameboardInfoView {
public:
    static GameboardGuessingInfoView* createWithOffsetY(float offsetY, const std::string& opponentName);

protected:
    GameboardGuessingInfoView() = default;
};
