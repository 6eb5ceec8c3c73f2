// screens/PlaybackControls.h
#pragma once

// The controls of the screen that replays the opponent's guess: the tile rack, which the replayed
// guessing commands drive (it takes no touches), and a skip button that posts
// "GameboardNotification_Skip".

#include "platform/engine/Node.h"

class DrawingArea;
class TileRackV2;
class UIControlButton;

class PlaybackControls : public engine::Node {
public:
    // Null when the art is missing.
    static PlaybackControls* create();
    bool init() override;

    // Empties the rack for the next replay.
    void reset();
    void alignToDrawingArea(const DrawingArea* area);
    void onSkip(engine::Ref* sender, unsigned event);
    void onTestWin();

    TileRackV2* getTileRack() const { return tileRack; }
    UIControlButton* getSkipButton() const { return skipButton; }

protected:
    PlaybackControls() = default;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);

    UIControlButton* skipButton = nullptr;
    TileRackV2* tileRack = nullptr;
};
