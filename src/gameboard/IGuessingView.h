// gameboard/IGuessingView.h
#pragma once

// What the guessing controllers ask of the guessing screen beyond every gameboard screen's part
// (IGameboardView): the outcome of a guess on the tile rack, the playback's pause button, a fresh
// canvas for a replay, and a paid letter for the rack. The screen implements both and stores
// itself in its controller when it appears (AbstractGameboardController::setView).

class IGuessingView {
public:
    virtual ~IGuessingView() = default;

    virtual void showCorrectGuess() = 0;
    virtual void showIncorrectGuess() = 0;
    // Press the playback's pause or play button (they pause and unpause the controller).
    virtual void onPause() = 0;
    virtual void onUnPause() = 0;
    // Clears the canvas for the drawing to play again from its start.
    virtual void resetDrawingArea() = 0;
    // The letter bought: the rack reveals one.
    virtual void revealPurchasedLetter() = 0;
};
