// gameboard/GameboardFreeDrawController.h
#pragma once

// Free drawing (screen 14): drawing without an opponent, for sharing; a word is written into the
// track only when the turn came with one. The drawing mode chooses the tools (pixel, peg light)
// and the tracking texts. The save file is "freedraw" 0; ending the mode puts the drawing mode
// back to the game's.

#include "gameboard/GameboardDrawingController.h"

class GameboardFreeDrawController : public GameboardDrawingController {
public:
    static constexpr int kScreen = 14;
    static constexpr int kPixelToolCategory = 21;
    static constexpr int kLiteBriteToolCategory = 20;

    GameboardFreeDrawController();

    void end() override;
    void trackAction(const std::string& action, bool withTime) override;
    void trackAction(const std::string& action, const std::string& suffix) override;
    using GameboardDrawingController::trackAction;
    void onIntroComplete(engine::Ref* sender) override;
    void onSubmitDrawing(engine::Ref* sender) override;
    void startDrawingRecorder() override;
    void startAutoRecovery() override;
    void onAutoRecoveryNoticeDismissed(const std::string& json) override;

    // "normal", "pixel" or "litebrite", from the drawing mode.
    std::string getTrackingModeValue() const;
};
