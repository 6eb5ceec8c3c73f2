// ui/IconLabel.h
#pragma once

// A label with an icon before it (a price with its coin, a balance with its star), laid out on
// one line with a gap and centred on each other vertically. The content size wraps both, so the
// pair can be centred as one; changing the text lays it out again.

#include "platform/engine/LabelTTF.h"
#include "platform/engine/Node.h"
#include "platform/engine/RefPtr.h"

#include <string>

class IconLabel : public engine::Node {
public:
    // `icon` may be null (text alone); the label takes the text style `styleName`.
    static IconLabel* create(engine::Node* icon, const std::string& text, const std::string& styleName,
                             float gap = 2);
    using engine::Node::init;
    bool init(engine::Node* icon, const std::string& text, const std::string& styleName, float gap);

    void setString(const std::string& text);
    const std::string& getString() const;
    void setIcon(engine::Node* icon);
    engine::Node* getIcon() const { return icon.get(); }
    engine::LabelTTF* getLabel() const { return label.get(); }

private:
    IconLabel() = default;
    void layout();

    engine::RefPtr<engine::Node> icon;
    engine::RefPtr<engine::LabelTTF> label;
    float gap = 2;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
