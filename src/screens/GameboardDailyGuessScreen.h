// screens/GameboardDailyGuessScreen.h
#pragma once

// The daily guess's screen (16): the guessing screen opened by an intro layer with the host's
// "dailyguess" banner and closed by a completion layer instead of the match's results. Once the
// intro's start is pressed the banner goes, the intro layer is removed and the mode's
// information view is asked for ("GameboardNotification_ShowInfo"); its tap lets the drawing
// play. The queued guess and the challenge screens derive from it and choose their layers.
//
// Every appearance starts a new turn: the layers of an earlier one are removed before new ones
// are added, and only the intro of this appearance starts the turn.

#include "screens/GameboardGuessingScreen.h"

#include "platform/engine/RefPtr.h"

class DailyGuessStartLayer;
class DailyGuessCompleteLayer;

class GameboardDailyGuessScreen : public GameboardGuessingScreen {
public:
    static AbstractScreen* create();

    void screenWillAppear() override;
    void screenDidAppear() override;
    void screenWillDisappear() override;
    void showSuccess() override;
    void showFail() override;

    virtual DailyGuessStartLayer* createDailyIntro();
    virtual DailyGuessCompleteLayer* createCompleteLayer(bool won);
    virtual void onIntroComplete(engine::Ref* sender);
    virtual void createInfoView();
    void clearAnimationLayers();

    DailyGuessStartLayer* getIntroLayer() const { return introLayer.get(); }
    DailyGuessCompleteLayer* getCompleteLayer() const { return completeLayer.get(); }

protected:
    GameboardDailyGuessScreen() = default;
    // Puts the completion layer for the outcome over the turn and starts it.
    void showCompleteLayer(bool won);

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);

    engine::RefPtr<DailyGuessStartLayer> introLayer;
    engine::RefPtr<DailyGuessCompleteLayer> completeLayer;
    bool introPending = false;
};
