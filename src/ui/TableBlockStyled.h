// ui/TableBlockStyled.h
#pragma once

// A row of a table drawn in a named style: a stretched background with optional end caps, an
// optional icon at the left and a title in the style's text style, centred. It is a control:
// pressed, it shows its highlighted background (or a darker tint of its background when the
// style has none) and a press released on it calls its target with the block as sender. A
// block carries the identifier it was made with; its tag is free for the caller.
//
// Styles are registered by name; a block of an unknown style has no background.

#include "ui/UIControl.h"

#include "platform/engine/Color.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Sprite.h"

#include <string>

struct TableBlockStyle {
    std::string backgroundFrame;
    std::string highlightedBackgroundFrame;
    std::string leftCapFrame;
    std::string rightCapFrame;
    std::string textStyle;
    // Zero: the background frame's own size.
    engine::Size size;
    // Between the left edge (after the cap) and the icon.
    float iconInset = 8;
};

class TableBlockStyled : public UIControl {
public:
    static void registerStyle(const std::string& name, const TableBlockStyle& style);
    static const TableBlockStyle* findStyle(const std::string& name);

    static TableBlockStyled* block(const std::string& identifier, const std::string& style, engine::Ref* target,
                                   ControlHandler handler);
    static TableBlockStyled* blockWithReuseIdentifierAndStyle(const std::string& identifier, const std::string& style);
    using UIControl::init;
    virtual bool init(const std::string& identifier, const std::string& style);

    const std::string& getReuseIdentifier() const { return identifier; }
    const std::string& getStyleName() const { return styleName; }
    // Called with the block as sender when a press is released on it; replaces the previous one.
    void setTarget(engine::Ref* target, ControlHandler handler);

    void setTitle(const std::string& title);
    const std::string& getTitle() const;
    engine::LabelTTF* getTitleLabel() const { return titleLabel.get(); }
    void setTextColor(const engine::Color3B& color);
    // Replaces the icon (null removes it).
    void setIcon(engine::Node* icon);
    engine::Node* getIcon() const { return icon.get(); }
    void setBackgroundFrame(const std::string& frameName);
    engine::Scale9Sprite* getBackground() const { return background.get(); }
    void setIsHighlighted(bool value) { setHighlighted(value); }

    void setContentSize(const engine::Size& size) override;

protected:
    TableBlockStyled() = default;
    void needsLayout() override;

private:
    engine::RefPtr<engine::Scale9Sprite> background;
    engine::RefPtr<engine::Scale9Sprite> highlightedBackground;
    engine::RefPtr<engine::Sprite> leftCap;
    engine::RefPtr<engine::Sprite> rightCap;
    engine::RefPtr<engine::Node> icon;
    engine::RefPtr<engine::LabelTTF> titleLabel;
    std::string identifier;
    std::string styleName;
    engine::Ref* target = nullptr;
    ControlHandler handler = nullptr;
    float iconInset = 8;
    bool layingOut = false;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
