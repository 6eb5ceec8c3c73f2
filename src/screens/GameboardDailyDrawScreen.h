// screens/GameboardDailyDrawScreen.h
#pragma once

// The daily drawing's screen (15): the drawing screen opened by a start layer (today's word and
// a start button) with the host's "dailydraw" banner, and closed by the completion layer, whose
// end posts "GameboardNotification_TurnTransitionComplete" for the controller to hand the
// drawing over. The layers of an earlier appearance are removed before new ones are added.

#include "screens/GameboardDrawingScreen.h"

#include "platform/engine/RefPtr.h"

class DailyDrawCompleteLayer;
class DailyDrawStartLayer;

class GameboardDailyDrawScreen : public GameboardDrawingScreen {
public:
    static AbstractScreen* create();

    void screenWillAppear() override;
    void screenDidAppear() override;
    void screenWillDisappear() override;
    void createInfoView() override;
    void connectSignalsAndNotifications() override;
    void disconnectSignalsAndNotifications() override;
    void showDrawingDoneAnimation() override;

    void onIntroComplete(engine::Ref* sender);
    void clearAnimationLayers();

    DailyDrawStartLayer* getStartLayer() const { return startLayer.get(); }
    DailyDrawCompleteLayer* getCompleteLayer() const { return completeLayer.get(); }

private:
    engine::RefPtr<DailyDrawStartLayer> startLayer;
    engine::RefPtr<DailyDrawCompleteLayer> completeLayer;
};
