// screens/AbstractGameboardInfoView.h
#pragma once

// The base of the information views a gameboard screen shows over its canvas while the turn
// waits for the player (what to draw, whom to guess for, how a mode works): a dimmed panel
// from `offsetY` below the top of the window down to its bottom, with a headline, a body text
// and a hint to tap. It takes touches only once its screen has appeared (`enableForInput`), so
// the touch that brought the screen cannot close it. A tap inside it removes it from its parent
// and posts "GameboardNotification_TapToStart", then "GameboardNotification_Unpause".
// Subclasses fill the texts (`setTexts`) and may add their own children to the panel.

#include "platform/engine/Layer.h"

#include <string>

namespace engine {
class LabelTTF;
class LayerColor;
}

class AbstractGameboardInfoView : public engine::Layer {
public:
    bool initWithOffsetY(float offsetY);
    void enableForInput();

    void registerWithTouchDispatcher() override;
    bool touchBegan(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;

    engine::LabelTTF* getHeadlineLabel() const { return headline; }
    engine::LabelTTF* getBodyLabel() const { return body; }
    engine::LabelTTF* getHintLabel() const { return hint; }

protected:
    AbstractGameboardInfoView() = default;
    void setTexts(const std::string& headlineText, const std::string& bodyText);
    // The tap closes the view; subclasses may do more (the free-draw modes choose a mode).
    virtual void dismiss();

private:
    bool contains(const engine::Touch* touch) const;
    void layOut();

    engine::LayerColor* panel = nullptr;
    engine::LabelTTF* headline = nullptr;
    engine::LabelTTF* body = nullptr;
    engine::LabelTTF* hint = nullptr;
};
