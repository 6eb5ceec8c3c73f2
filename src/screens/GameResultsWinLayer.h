// screens/GameResultsWinLayer.h
#pragma once

// The result of a guess that was right: the coins won and the streak, from the last one to the
// new one. Its button posts "GameboardNotification_TurnTransitionComplete", which pays the reward
// and takes the guesser on to choose a word. `fromMove` marks a guess of the match's latest move
// (it words the streak as the match's).

#include "screens/AbstractGameboardLayer.h"

namespace engine {
class LabelTTF;
}
class UIControlButton;

class GameResultsWinLayer : public AbstractGameboardLayer {
public:
    static GameResultsWinLayer* create(int reward, int lastStreak, int currentStreak, bool fromMove);

    engine::LabelTTF* getHeadlineLabel() const { return headline; }
    engine::LabelTTF* getDetailLabel() const { return detail; }
    UIControlButton* getContinueButton() const { return continueButton; }
    void onContinue(engine::Ref* sender, unsigned event);

protected:
    GameResultsWinLayer() = default;
    bool initWithResult(bool won, int reward, int lastStreak, int currentStreak, bool fromMove);

private:
    engine::LabelTTF* headline = nullptr;
    engine::LabelTTF* detail = nullptr;
    UIControlButton* continueButton = nullptr;
};
