// screens/DailyDrawCompleteLayer.h
#pragma once

// The daily drawing's close: a "done" panel, shown for kHoldSeconds after its show; then
// "GameboardNotification_TurnTransitionComplete" is posted once, which hands the drawing over.

#include "screens/AbstractGameboardLayer.h"

class DailyDrawCompleteLayer : public AbstractGameboardLayer {
public:
    static constexpr float kHoldSeconds = 1.5f;

    static DailyDrawCompleteLayer* create();
    bool init() override;
    void startShow() override;
};
