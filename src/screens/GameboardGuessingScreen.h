// screens/GameboardGuessingScreen.h
#pragma once

// The screen of a match guess (screen 11): the opponent's drawing on the canvas, the guessing
// controls around it with the tile rack at the bottom, the navigation bar with the streak and
// the opponent, and the information view that starts the guess. Every rack action goes to the
// running guessing controller, which records it; the controller tells the screen the outcome.
// The daily, queued and challenge guessing screens derive from it: they choose their controls
// (`getGuessingControls`) and their navigation bar.
//
// Everything of a turn is set up again on every appearance: the controller link, the rack dealt
// for the model's word, the information view, the pause state of the controls.

#include "gameboard/IGuessingView.h"
#include "screens/AbstractGameboardScreen.h"

#include "platform/engine/RefPtr.h"

class GameboardGuessingController;
class GuessingCommand;
class GuessingControls;
class TileRackV2;

class GameboardGuessingScreen : public AbstractGameboardScreen, public IGuessingView {
public:
    static AbstractScreen* create();
    bool init() override;

    void screenWillAppear() override;
    // The rack lets go of its tiles: the screen stays created while hidden, and the next
    // appearance deals a rack of its own.
    void screenDidDisappear() override;

    virtual GuessingControls* getGuessingControls();
    void onLocalGuessingCommand(GuessingCommand* command);

    void showSuccess() override;
    void showFail() override;
    void showCorrectGuess() override;
    void showIncorrectGuess() override;
    void onPause() override;
    void onUnPause() override;
    void resetDrawingArea() override;
    void revealPurchasedLetter() override;

    void drawingComplete(bool instant) override;

    TileRackV2* getTileRack() const { return tileRack; }
    GuessingControls* getControls() const { return guessingControls.get(); }

protected:
    GameboardGuessingScreen() = default;
    // The canvas only shown, the controls reset around it and the rack dealt for the model's word.
    void setUpControlsForTurn();
    // The reward of the word in play: its own when it came from the word list, else 5.
    static int currentReward();

    TileRackV2* tileRack = nullptr;
    engine::RefPtr<GuessingControls> guessingControls;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
