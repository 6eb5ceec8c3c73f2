// gameboard/GameboardDailyDrawController.h
#pragma once

// The daily drawing (screen 15): today's word from the daily data (registry slot 9), twice the
// daily ink limit, and on submit the screen's closing animation, then the day's reward, the
// share hand-back and the host told the day is done. The save file is "dailydraw" 0; a save of
// another day's word is deleted, never offered. The turn is sent once: the reward is granted
// and the host told only at the first end of the closing animation.

#include "gameboard/GameboardDrawingController.h"

class DailyDrawData;

class GameboardDailyDrawController : public GameboardDrawingController {
public:
    static constexpr int kScreen = 15;

    GameboardDailyDrawController();

    std::string getTrackingTurnValue() override;
    void onIntroComplete(engine::Ref* sender) override;
    void onSubmitDrawing(engine::Ref* sender) override;
    void startDrawingRecorder() override;
    void startAutoRecovery() override;
    void onAutoRecoveryNoticeDismissed(const std::string& json) override;

    void onTurnTransitionComplete(engine::Ref* sender);

private:
    DailyDrawData* getDailyData() const;
    std::string dailyWord() const;

    bool awaitingTransition = false;
};
