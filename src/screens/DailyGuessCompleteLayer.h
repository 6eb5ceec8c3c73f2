// screens/DailyGuessCompleteLayer.h
#pragma once

// The close of a solo guess: won or lost, what was won and the streak, and a continue button,
// which posts "GameboardNotification_TurnTransitionComplete" once (back to the host's menus).
// The queued guess and the challenge close with their own kinds of it.

#include "screens/AbstractGameboardLayer.h"

#include <string>

namespace engine {
class LabelTTF;
}

class DailyGuessCompleteLayer : public AbstractGameboardLayer {
public:
    static DailyGuessCompleteLayer* create(bool won);

    virtual void onContinue(engine::Ref* sender, unsigned event);
    bool getWon() const { return won; }
    engine::LabelTTF* getHeadlineLabel() const { return headline; }
    engine::LabelTTF* getDetailLabel() const { return detail; }
    UIControlButton* getContinueButton() const { return continueButton; }

protected:
    DailyGuessCompleteLayer() = default;
    bool initWithResult(bool won);
    // The headline of the outcome over `detailText`, with the continue button under them.
    bool initWithTexts(bool won, const std::string& detailText);
    void postTransitionComplete();

private:
    engine::LabelTTF* headline = nullptr;
    engine::LabelTTF* detail = nullptr;
    UIControlButton* continueButton = nullptr;
    bool won = false;
};
