// screens/GameboardDailyDrawInfoView.h
#pragma once

// Today's drawing: the daily word and the day's text from the daily data.

#include "screens/AbstractGameboardInfoView.h"

class GameboardDailyDrawInfoView : public AbstractGameboardInfoView {
public:
    static GameboardDailyDrawInfoView* createWithOffsetY(float offsetY);
    bool initWithOffsetY(float offsetY);
};
