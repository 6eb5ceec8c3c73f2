// ui/StatusBoxLayer.h
#pragma once

#include "platform/engine/LabelTTF.h"
#include "platform/engine/Layer.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Sprite.h"

#include <string>

// The transient box in the middle of the window: a picture (an atlas frame, or a file such as a
// brush-size preview) above a short text, on the stretched "UIAtlas/StatusBox-Bg.png". Its
// anchor is its centre. A picture that cannot be found leaves only the text.
class StatusBoxLayer : public engine::Layer {
public:
    static constexpr const char* kTextStyle = "status_box";
    static constexpr const char* kBackgroundFrame = "UIAtlas/StatusBox-Bg.png";

    // `scale` is the layout scale the background's caps are measured in.
    static StatusBoxLayer* create(float scale);
    using engine::Layer::init;
    bool init(float scale);

    void setStatusBoxData(const std::string& imagePath);
    void setStatusBoxData(const std::string& imagePath, const std::string& text);
    // Shows what was last set (the picture is loaded only when its path changed).
    void displayStatusBoxData();

    const std::string& getImagePath() const { return imagePath; }
    const std::string& getText() const { return text; }
    engine::Sprite* getImage() const { return image.get(); }

private:
    StatusBoxLayer() = default;

    engine::RefPtr<engine::Scale9Sprite> background;
    engine::RefPtr<engine::Sprite> image;
    engine::RefPtr<engine::LabelTTF> label;
    std::string imagePath;
    std::string shownImagePath;
    std::string text;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
