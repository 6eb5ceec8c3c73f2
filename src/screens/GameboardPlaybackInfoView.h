// screens/GameboardPlaybackInfoView.h
#pragma once

// The information view of a match playback: the drawer is about to watch how the opponent
// guessed the drawer's drawing. Tapping it starts the replay (the controller's intro).

#include "screens/AbstractGameboardInfoView.h"

#include <string>

class GameboardPlaybackInfoView : public AbstractGameboardInfoView {
public:
    static GameboardPlaybackInfoView* createWithOffsetY(float offsetY, const std::string& opponentName);

protected:
    GameboardPlaybackInfoView() = default;
};
