// screens/GameboardDailyGuessInfoView.h
#pragma once

// The information view of the daily guess, shown once its intro is gone: the drawing's title and how
// the tiles work. Tapping it lets the drawing play.

#include "screens/AbstractGameboardInfoView.h"

class GameboardDailyGuessInfoView : public AbstractGameboardInfoView {
public:
    static GameboardDailyGuessInfoView* createWithOffsetY(float offsetY);

protected:
    GameboardDailyGuessInfoView() = default;
};
