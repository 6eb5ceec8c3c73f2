// screens/GameboardFreeDrawScreen.h
#pragma once

// The free drawing's screen (14): the drawing screen with the mode's name in the navigation bar
// and the free drawing's information view.

#include "screens/GameboardDrawingScreen.h"

class GameboardFreeDrawScreen : public GameboardDrawingScreen {
public:
    static AbstractScreen* create();

    void screenWillAppear() override;
    void createInfoView() override;
};
