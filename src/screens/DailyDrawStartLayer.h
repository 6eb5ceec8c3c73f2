// screens/DailyDrawStartLayer.h
#pragma once

// The daily drawing's opening: today's word and a start button, which posts
// "GameboardNotification_TapToStart".

#include "screens/AbstractGameboardLayer.h"

class UIControlButton;

class DailyDrawStartLayer : public AbstractGameboardLayer {
public:
    static DailyDrawStartLayer* create();
    bool init() override;

    void onStart(engine::Ref* sender, unsigned event);
    UIControlButton* getStartButton() const { return startButton; }

private:
    UIControlButton* startButton = nullptr;
};
