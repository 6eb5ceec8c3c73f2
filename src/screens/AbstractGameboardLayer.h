// screens/AbstractGameboardLayer.h
#pragma once

// The base of the intro, completion and results layers the gameboard screens put over a turn:
// a window-sized layer that stops touches from reaching the gameboard under it while it is up,
// with a centred panel for its texts and buttons. Nothing shows until `startShow`, which fades
// the layer in and pops the panel to its full size. The layer's own buttons (`makeButton`) are
// served before the layer swallows the touch, so they stay usable.

#include "platform/engine/Layer.h"

#include <string>

class UIControlButton;

class AbstractGameboardLayer : public engine::Layer {
public:
    static constexpr float kShowSeconds = 0.25f;
    static constexpr const char* kButtonFrame = "UIAtlas/Button-Pink-Normal.png";

    bool init() override;
    virtual void startShow();

    void registerWithTouchDispatcher() override;
    bool touchBegan(engine::Touch* touch) override;

    engine::Node* getPanel() const { return panel; }

protected:
    AbstractGameboardLayer() = default;
    // A button titled with the "Game" text `key`, added to the panel; null without its frame.
    UIControlButton* makeButton(const std::string& key);

private:
    engine::Node* panel = nullptr;
};
