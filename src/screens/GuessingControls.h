// screens/GuessingControls.h
#pragma once

// The buttons around the drawing on a guessing screen, with the tile rack at the bottom: pass
// (top right), recall and shuffle (bottom corners, just above the rack), replay (left of pass,
// only once the drawing has been shown to the end), pause or play (top left; one of the two at a
// time) and skip (right of it, until the player fast-forwards). The rack's commands and the
// controls' own (Recall, Shuffle) go to the guessing target, the screen. Pause, play and skip
// act on the running mode's controller; pass and replay are gameboard notifications.
//
// The buttons do nothing while the controls are not interactive; without a guessing target the
// commands are dropped.

#include "framework/Delegate.h"

#include "platform/engine/Node.h"

#include <cstdint>

class DrawingArea;
class GameboardGuessingController;
class GuessingCommand;
class TileRackV2;
class UIControlButton;

class GuessingControls : public engine::Node {
public:
    using GuessingTarget = Delegate1<void, GuessingCommand*>;
    static constexpr float kFadeSeconds = 0.15f;

    // Null when the art is missing.
    static GuessingControls* create();
    bool init() override;

    void setIsInteractive(bool value);
    bool getIsInteractive() const { return interactive; }
    void setTileRack(TileRackV2* rack);
    TileRackV2* getTileRack() const { return tileRack; }
    void setGuessingTarget(GuessingTarget target) { guessingTarget = target; }
    void alignToDrawingArea(const DrawingArea* area);
    void reset();
    void activateReplayButton();
    void deactivateReplayButton();
    void showPlayOrPauseButton(bool animated);
    void hidePlayOrPauseButton(bool animated);
    void showPlaybackControls();
    void hidePlaybackControls();
    void disablePlaybackOptions();
    void setDrawingComplete(bool value) { drawingComplete = value; }
    bool getDrawingComplete() const { return drawingComplete; }
    void resetPause();
    bool checkPause() const;
    void resetFastForward();

    void onPass(engine::Ref* sender, unsigned event);
    void onRecall(engine::Ref* sender, unsigned event);
    void onShuffle(engine::Ref* sender, unsigned event);
    void onReplayDrawing(engine::Ref* sender, unsigned event);
    void onFastForwardClick(engine::Ref* sender, unsigned event);
    void onPlayClick(engine::Ref* sender, unsigned event = 0);
    void onPauseClick(engine::Ref* sender, unsigned event = 0);
    void onLocalGuessingCommand(GuessingCommand* command);
    void onTestWin();
    void onTestInPlayback();

    bool getIsPaused() const { return isPaused; }
    bool isSkipShown() const { return skipShown; }
    bool isPlayShown() const { return playShown; }
    bool isPauseShown() const { return pauseShown; }
    UIControlButton* getPassButton() const { return passButton; }
    UIControlButton* getRecallButton() const { return recallButton; }
    UIControlButton* getShuffleButton() const { return shuffleButton; }
    UIControlButton* getReplayButton() const { return replayButton; }
    UIControlButton* getPauseButton() const { return pauseButton; }
    UIControlButton* getPlayButton() const { return playButton; }
    UIControlButton* getSkipButton() const { return skipButton; }

protected:
    GuessingControls() = default;

    using Handler = void (GuessingControls::*)(engine::Ref*, unsigned);
    // The running mode's controller when it runs a guess; null otherwise.
    static GameboardGuessingController* guessingController();
    void wire(UIControlButton* button, Handler handler);
    void unwire(UIControlButton* button, Handler handler);
    void fadeButton(UIControlButton* button, bool in, bool animated);
    // The controller paused or playing, and the one of pause and play offered that fits.
    void switchPause(bool pause, bool pressed);

    UIControlButton* passButton = nullptr;
    UIControlButton* recallButton = nullptr;
    UIControlButton* shuffleButton = nullptr;
    UIControlButton* replayButton = nullptr;
    UIControlButton* pauseButton = nullptr;
    UIControlButton* playButton = nullptr;
    UIControlButton* skipButton = nullptr;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);

    GuessingTarget guessingTarget;
    bool interactive = true;
    bool isPaused = false;
    bool drawingComplete = false;
    bool skipShown = false;
    bool playShown = false;
    bool pauseShown = false;
    TileRackV2* tileRack = nullptr;
};
