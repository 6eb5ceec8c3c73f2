// ui/UIControlButton.h
#pragma once

// A push button: a background (a nine-slice picture or a plain colour), an optional icon and a
// title, each chosen by the
// control state (normal, highlighted, disabled, selected; a state without its own falls back
// to normal). It reports a press through the control events, above all touch-up-inside.
//
// Size: with a preferred size set, the backgrounds take that size and the content size is the
// caller's (a square button sets its own); without one, the content size fits the normal
// background's own size and the title with its margins, whichever is larger. The hit area is
// the content box.
//
// Opacity and colour cascade to the parts, so fading the button fades its title and
// background. A background belongs to one button at a time: handing it to another button
// takes it from the first. Zoom on touch (on by default) grows the button by 10 % from its own
// scale while held (a mirrored button stays mirrored).

#include "ui/UIControl.h"

#include "platform/engine/Color.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Scale9Sprite.h"

#include <map>
#include <string>

class UIControlButton : public UIControl {
public:
    static constexpr float kZoomScale = 1.1f;

    static UIControlButton* create();
    // A button on the nine-slice frame `frameName` with `title` in the text style `styleName`.
    static UIControlButton* create(const std::string& frameName, const std::string& title, const std::string& styleName);
    bool init() override;

    void setBackgroundSpriteForState(engine::Scale9Sprite* sprite, ControlState state);
    // Any node sized by its content size; a plain colour is a colour layer.
    void setBackgroundForState(engine::Node* background, ControlState state);
    void setBackgroundColorForState(const engine::Color4B& color, ControlState state);
    // Null when the frame is not in the sprite-frame cache (the state keeps its background).
    engine::Scale9Sprite* setBackgroundSpriteFrameForState(const std::string& frameName, ControlState state);
    // Null when the state has no background of its own or it is not a nine-slice picture.
    engine::Scale9Sprite* getBackgroundSpriteForState(ControlState state) const;
    engine::Node* getBackgroundForState(ControlState state) const;
    engine::Node* getCurrentBackground() const;

    void setIconForState(engine::Node* icon, ControlState state);
    engine::Node* getIconForState(ControlState state) const;

    void setTitleStyle(const std::string& styleName);
    void setTitleForState(const std::string& title, ControlState state);
    std::string getTitleForState(ControlState state) const;
    void setTitleColorForState(const engine::Color3B& color, ControlState state);
    void setTitleOffsetForState(const engine::Vec2& offset, ControlState state);
    // The title label as currently shown; null until a title is set.
    engine::LabelTTF* getTitleLabel() const { return titleLabel.get(); }

    void setPreferredSize(const engine::Size& size);
    const engine::Size& getPreferredSize() const { return preferredSize; }
    // Space kept around the title when the button fits its content.
    void setMargins(float horizontal, float vertical);
    void setZoomOnTouchDown(bool value);
    bool getZoomOnTouchDown() const { return zoomOnTouchDown; }

    void setContentSize(const engine::Size& size) override;
    void setHighlighted(bool value) override;

protected:
    UIControlButton() = default;
    void needsLayout() override;

private:
    template <class V>
    static const V* forState(const std::map<ControlState, V>& values, ControlState state);
    void fitContent();
    void unzoom();

    std::map<ControlState, engine::RefPtr<engine::Node>> backgrounds;
    std::map<ControlState, engine::RefPtr<engine::Node>> icons;
    std::map<ControlState, std::string> titles;
    std::map<ControlState, engine::Color3B> titleColors;
    std::map<ControlState, engine::Vec2> titleOffsets;
    engine::RefPtr<engine::LabelTTF> titleLabel;
    std::string titleStyle;
    engine::Size preferredSize;
    float marginX = 12;
    float marginY = 4;
    bool zoomOnTouchDown = true;
    bool zoomed = false;
    float restingScaleX = 1;
    float restingScaleY = 1;
    bool layingOut = false;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
