// screens/DailyGuessStartLayer.h
#pragma once

// The opening of a solo guess: the day's (or the drawing's) title, a line on what there is to
// win, and a start button, which posts "GameboardNotification_TapToStart". The queued guess and
// the challenge open with their own kinds of it.

#include "screens/AbstractGameboardLayer.h"

#include <string>

namespace engine {
class LabelTTF;
}

class DailyGuessStartLayer : public AbstractGameboardLayer {
public:
    static DailyGuessStartLayer* create();
    bool init() override;

    virtual void onStart(engine::Ref* sender, unsigned event);
    UIControlButton* getStartButton() const { return startButton; }
    engine::LabelTTF* getTitleLabel() const { return title; }
    engine::LabelTTF* getBodyLabel() const { return body; }

protected:
    DailyGuessStartLayer() = default;
    bool initWithTexts(const std::string& titleText, const std::string& bodyText, const std::string& buttonKey);
    void postTapToStart();

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);

    engine::LabelTTF* title = nullptr;
    engine::LabelTTF* body = nullptr;
    UIControlButton* startButton = nullptr;
};
