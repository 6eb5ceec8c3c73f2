/*
 * Builds a slider from atlas frames and hangs a minus and a plus sign on it as children. The signs
 * lie outside the content size of the base slider, so enabling, layout and width each use the base
 * slider first and then deal with the signs, skipping one whose sprite could not be made.
 */
#include "screens/DrawingControlBrushSizeSlider.h"

namespace {

engine::Sprite* frame(const char* name)
{
    return engine::Sprite::createWithSpriteFrameName(name);
}

constexpr std::uint8_t kDimmed = 100;

} // namespace

DrawingControlBrushSizeSlider* DrawingControlBrushSizeSlider::create()
{
    return engine::createAutoreleased<DrawingControlBrushSizeSlider>();
}

bool DrawingControlBrushSizeSlider::init()
{
    if (!UIControlSlider::init()) {
        return false;
    }
    engine::Sprite* thumb = frame("UIAtlas/DrawingToolSlider-Thumb-Normal.png");
    // Background and progress show the same frame but need two sprites, because the progress one
    // is tinted on its own.
    if (!initWithSprites(frame("UIAtlas/DrawingToolSlider-Bg.png"), thumb, frame("UIAtlas/DrawingToolSlider-Bg.png"))) {
        return false;
    }
    setDisabledThumb(frame("UIAtlas/DrawingToolSlider-Thumb-Disabled.png"));
    return true;
}

bool DrawingControlBrushSizeSlider::initWithSprites(engine::Sprite* background, engine::Sprite* thumb, engine::Sprite* progress)
{
    minusIcon = frame("UIAtlas/DrawingToolIcon-Minus-Normal.png");
    plusIcon = frame("UIAtlas/DrawingToolIcon-Plus-Normal.png");
    for (engine::Sprite* icon : {minusIcon.get(), plusIcon.get()}) {
        if (icon) {
            icon->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            addChild(icon, 3);
        }
    }
    if (progress) {
        // The filled part of the track reads darker than the rest.
        progress->setColor(engine::Color3B{120, 160, 200});
    }
    return UIControlSlider::initWithSprites(background, thumb, progress);
}

float DrawingControlBrushSizeSlider::getWidthWithIcons() const
{
    float width = getContentSize().width;
    for (const engine::Sprite* icon : {minusIcon.get(), plusIcon.get()}) {
        if (icon) {
            // Agrees with the layout below: a sign 20 wide is centred 15 outside the edge and
            // covers 5 to 25, so the 30 reserved here leaves 5 free beyond it.
            width += icon->getContentSize().width * 1.5f;
        }
    }
    return width;
}

void DrawingControlBrushSizeSlider::setEnabled(bool value)
{
    UIControlSlider::setEnabled(value);
    for (engine::Sprite* icon : {minusIcon.get(), plusIcon.get()}) {
        if (icon) {
            icon->setOpacity(value ? 255 : kDimmed);
        }
    }
}

void DrawingControlBrushSizeSlider::needsLayout()
{
    UIControlSlider::needsLayout();
    const engine::Size size = getContentSize();
    if (minusIcon) {
        minusIcon->setPosition(-minusIcon->getContentSize().width * 0.75f, size.height / 2);
    }
    if (plusIcon) {
        plusIcon->setPosition(size.width + plusIcon->getContentSize().width * 0.75f, size.height / 2);
    }
}
