// screens/GameboardDrawingInfoView.h
#pragma once

// What a match turn's drawer reads before drawing: the word to draw and who will guess it. The
// tap that closes it starts the drawing (the base posts "GameboardNotification_TapToStart").

#include "screens/AbstractGameboardInfoView.h"

class GameboardDrawingInfoView : public AbstractGameboardInfoView {
public:
    static GameboardDrawingInfoView* createWithOffsetY(float offsetY);
    bool initWithOffsetY(float offsetY);
};
