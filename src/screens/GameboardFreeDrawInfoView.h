// screens/GameboardFreeDrawInfoView.h
#pragma once

// What the free drawing offers: draw anything (or the word the turn came with) and share it.

#include "screens/AbstractGameboardInfoView.h"

class GameboardFreeDrawInfoView : public AbstractGameboardInfoView {
public:
    static GameboardFreeDrawInfoView* createWithOffsetY(float offsetY);
    bool initWithOffsetY(float offsetY);
};
