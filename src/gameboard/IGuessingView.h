// gameboard/IGuessingView.h
#pragma once

// What the guessing controllers ask of the guessing screen: the opponent's drawing commands to
// show, the outcome of a guess on the tile rack, input blocking around the pass question, the
// playback's pause button, a fresh canvas for a replay, and a paid letter for the rack. The
// screen stores itself in its controller when it appears (AbstractGameboardController::setView).

#include "gameboard/IGameboardView.h"

#include <memory>
#include <vector>

class DrawingCommand;

class IGuessingView : public IGameboardView {
public:
    // Draws replayed commands; `instant` when they go onto the canvas without their timing.
    virtual void processRemoteDrawingCommands(const std::vector<std::shared_ptr<DrawingCommand>>& commands,
                                              bool instant) = 0;
    virtual void showCorrectGuess() = 0;
    virtual void showIncorrectGuess() = 0;
    virtual void blockInteraction(bool showBackground) = 0;
    virtual void unblockInteraction() = 0;
    // Press the playback's pause or play button (they pause and unpause the controller).
    virtual void onPause() = 0;
    virtual void onUnPause() = 0;
    // Clears the canvas for the drawing to play again from its start.
    virtual void resetDrawingArea() = 0;
    // The letter bought: the rack reveals one.
    virtual void revealPurchasedLetter() = 0;
};
