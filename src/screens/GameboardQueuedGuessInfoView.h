// screens/GameboardQueuedGuessInfoView.h
#pragma once

// The information view of a queued guess, shown once its intro is gone: the drawing's title and how
// the tiles work. Tapping it lets the drawing play.

#include "screens/AbstractGameboardInfoView.h"

class GameboardQueuedGuessInfoView : public AbstractGameboardInfoView {
public:
    static GameboardQueuedGuessInfoView* createWithOffsetY(float offsetY);

protected:
    GameboardQueuedGuessInfoView() = default;
};
