/*
 * Assembles the message box from a stretched background, an optional picture and a label. Creation
 * runs init, which fixes the box's size and places the label. The data setters just store a path
 * and a text, and nothing changes on screen until displayStatusBoxData applies them.
 */
#include "ui/StatusBoxLayer.h"

#include "ui/StyledLabel.h"

#include "platform/engine/FileUtils.h"
#include "platform/engine/SpriteFrameCache.h"

#include <algorithm>

namespace {

// An atlas frame wins over a file of the same name; null means there is no picture to show.
engine::Sprite* pictureFor(const std::string& path)
{
    if (path.empty()) {
        return nullptr;
    }
    if (engine::SpriteFrameCache::shared().spriteFrameByName(path)) {
        return engine::Sprite::createWithSpriteFrameName(path);
    }
    if (engine::FileUtils::sharedFileUtils()->isFileExist(path)) {
        return engine::Sprite::create(path);
    }
    return nullptr;
}

} // namespace

StatusBoxLayer* StatusBoxLayer::create(float scale)
{
    return engine::createAutoreleased<StatusBoxLayer>(scale);
}

bool StatusBoxLayer::init(float scale)
{
    if (!engine::Layer::init()) {
        return false;
    }
    // Registered on first need, so a style already registered under this name is kept.
    if (!TextStyles::has(kTextStyle)) {
        TextStyle style;
        style.fontName = "FSPimlico-Black.ttf";
        style.fontSize = 13;
        style.color = engine::Color3B{255, 255, 255};
        TextStyles::registerStyle(kTextStyle, style);
    }
    engine::Size size(120 * scale, 120 * scale);
    // The inset marks the small patch that stretches, in scaled units: at scale 2 it lies at (42,
    // 110) and measures 2 by 2.
    background = engine::Scale9Sprite::createWithSpriteFrameName(
        kBackgroundFrame, engine::Rect(21 * scale, 55 * scale, scale, scale));
    if (background) {
        const engine::Size own = background->getOriginalSize();
        // A 40 by 60 frame gives a 120 by 180 box; without the frame the size stays 120 by 120
        // times the scale.
        size = engine::Size(own.width * 3, own.height * 3);
        background->setPreferredSize(size);
        background->setAnchorPoint(engine::Vec2(0, 0));
        addChild(background.get());
    }
    setContentSize(size);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label = StyledLabel::create("", kTextStyle, engine::Size(size.width * 0.9f, 0));
    if (label) {
        label->setPosition(size.width / 2, size.height * 0.22f);
        addChild(label.get(), 1);
    }
    return true;
}

void StatusBoxLayer::setStatusBoxData(const std::string& path)
{
    imagePath = path;
}

void StatusBoxLayer::setStatusBoxData(const std::string& path, const std::string& newText)
{
    imagePath = path;
    text = newText;
}

void StatusBoxLayer::displayStatusBoxData()
{
    const engine::Size size = getContentSize();
    // A path that gave no picture leaves the image null, so it is looked up again on the next
    // display.
    if (imagePath != shownImagePath || !image) {
        if (image) {
            image->removeFromParentAndCleanup(true);
        }
        image = pictureFor(imagePath);
        shownImagePath = imagePath;
        if (image) {
            const engine::Size own = image->getContentSize();
            const float room = size.height * 0.55f;
            const float fit = std::max(own.width, own.height);
            if (fit > room) {
                // Shrinks but never enlarges: in a box 360 high the room is 198, so a picture 396
                // wide and 200 high is scaled by 0.5.
                image->setScale(room / fit);
            }
            image->setPosition(size.width / 2, size.height * (text.empty() ? 0.5f : 0.6f));
            addChild(image.get(), 1);
        }
    }
    if (label) {
        label->setString(text);
    }
}
